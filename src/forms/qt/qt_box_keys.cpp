#include "forms/qt/qt_box_keys.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>

namespace forms::qt {

namespace {

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TBoxKeyFilter::TBoxKeyFilter(QWidget& Box) : FBox(Box), FGuard(NowMs()) {
  // On the application, ahead of the box's buttons: the key goes first to the focused button.
  QApplication::instance()->installEventFilter(this);
}

TBoxKeyFilter::~TBoxKeyFilter() { QApplication::instance()->removeEventFilter(this); }

bool TBoxKeyFilter::eventFilter(QObject* Watched, QEvent* Event) {
  // Qt offers a key as a shortcut first, then delivers it; both ask the guard at the same
  // moment, so they agree. A key passed on to the box's parents asks again and is let through.
  const QEvent::Type Type = Event->type();
  if (Type != QEvent::KeyPress && Type != QEvent::ShortcutOverride) return false;
  const auto* Widget = qobject_cast<QWidget*>(Watched);
  if (!Widget || Widget->window() != &FBox) return false;
  if (FGuard.TakesKey(NowMs())) return false;
  Event->accept(); // a ShortcutOverride accepted: the key is no shortcut, and is dropped next
  return true;
}

} // namespace forms::qt
