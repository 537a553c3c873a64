/*
 * Filters at the application object, which sees each event before the receiver it is meant for;
 * returning true ends the event there.
 */
#include "forms/qt/qt_input_hold.h"

#include <QCoreApplication>
#include <QEvent>

namespace forms::qt {

// The application object must exist before the hold is made and still exist when it ends.
TInputHold::TInputHold() { QCoreApplication::instance()->installEventFilter(this); }

TInputHold::~TInputHold() { QCoreApplication::instance()->removeEventFilter(this); }

bool TInputHold::eventFilter(QObject*, QEvent* Event) {
  switch (Event->type()) {
  case QEvent::Close:
    Event->ignore(); // a close box clicked meanwhile leaves the window open
    return true;
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::Wheel:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::ContextMenu:
  case QEvent::InputMethod:
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
  case QEvent::TabletPress:
  case QEvent::TabletRelease: return true;
  // Whatever is not listed, such as paint, resize and timer events, goes on to its receiver.
  default: return false;
  }
}

} // namespace forms::qt
