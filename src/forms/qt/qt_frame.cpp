#include "forms/qt/qt_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>
#include <utility>

namespace forms::qt {

namespace {
// Only a maximized window must take the size it is given; a full-screen one may stay smaller
// (xdg-shell), and the compositor shows it centred.
constexpr Qt::WindowStates kLarge = Qt::WindowMaximized;
// How often and how long to ask for the normal state: a compositor may let the request pass
// while the larger size is not yet shown.
constexpr int kAskBackMs = 100;
constexpr int kAskBackTimes = 50;
} // namespace

Qt::WindowFlags FrameFlags(const TFrameHints& Hints, TFormBorderStyle Style) {
  if (!Hints.Caption) return Qt::Window | Qt::FramelessWindowHint;
  Qt::WindowFlags Flags = Style == bsDialog       ? Qt::Dialog
                          : Style == bsToolWindow ? Qt::Tool
                                                  : Qt::Window;
  Flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (Hints.SystemMenu) Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (Hints.MinimizeBox) Flags |= Qt::WindowMinimizeButtonHint;
  if (Hints.MaximizeBox) Flags |= Qt::WindowMaximizeButtonHint;
  if (!Hints.Resizable) Flags |= Qt::MSWindowsFixedSizeDialogHint;
  return Flags;
}

TFixedSizeKeeper::TFixedSizeKeeper(QWidget& Window) : QObject(&Window), FWindow(Window) {
  Window.installEventFilter(this);
}

bool TFixedSizeKeeper::eventFilter(QObject*, QEvent* Event) {
  if (Event->type() == QEvent::Show && !FWatching && FWindow.windowHandle()) {
    // The native window's state changes as soon as it is asked for, before any answer.
    connect(FWindow.windowHandle(), &QWindow::windowStateChanged, this,
            &TFixedSizeKeeper::StateChanged);
    FWatching = true;
  }
  if (Event->type() == QEvent::Resize && FFixed.isValid()) {
    if (!(FWindow.windowState() & kLarge) && FWindow.size() == FFixed) {
      // Normal again at its own size: the limits hold anew.
      StopAsking();
      FWindow.setFixedSize(std::exchange(FFixed, QSize()));
    } else if (!FAskBack && FWindow.size() != FFixed) {
      // Not drawn at the larger size, which the compositor would show until the normal state
      // comes (xdg-shell lets a client skip a size it acknowledged once another follows).
      FWindow.setUpdatesEnabled(false);
      // Asked once at once, which mutter grants at once, then until the compositor does.
      FAsked = 0;
      FAskBack = startTimer(kAskBackMs);
      QMetaObject::invokeMethod(this, &TFixedSizeKeeper::AskBack, Qt::QueuedConnection);
    }
  }
  return false;
}

void TFixedSizeKeeper::timerEvent(QTimerEvent* Event) {
  if (Event->timerId() != FAskBack) return QObject::timerEvent(Event);
  // Past that the window system keeps it large: it stays so, at the size it was given.
  if (++FAsked > kAskBackTimes) return StopAsking();
  if (!FWindow.updatesEnabled()) {
    // Still large: this compositor answers only once the larger size is drawn (weston). Drawn
    // now, before it is asked again.
    FWindow.setUpdatesEnabled(true);
    FWindow.repaint();
  }
  AskBack();
}

void TFixedSizeKeeper::AskBack() {
  if (!FFixed.isValid()) return;
  if (QWindow* Native = FWindow.windowHandle()) Native->setWindowStates(Qt::WindowNoState);
}

void TFixedSizeKeeper::StopAsking() {
  if (FAskBack) killTimer(FAskBack);
  FAskBack = 0;
  FWindow.setUpdatesEnabled(true);
}

void TFixedSizeKeeper::StateChanged(Qt::WindowState State) {
  if (!(State & kLarge) || FFixed.isValid() || FWindow.minimumSize() != FWindow.maximumSize())
    return;
  FFixed = FWindow.size();
  FWindow.setMinimumSize(0, 0);
  FWindow.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void BringBack(QWidget& Window, bool Minimized) {
  QWindow* Native = Window.windowHandle();
  const Qt::WindowStates States = Native ? Native->windowStates() : Window.windowState();
  // A Wayland client can neither raise its window nor learn that the compositor minimized it
  // (Qt's own frame asks for that without the window's state following): one that has not the
  // keyboard is mapped anew, which shows it in front.
  const bool Wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  if (Minimized || States & Qt::WindowMinimized ||
      (Wayland && QGuiApplication::focusWindow() != Native)) {
    Window.hide();
    if (Native) Native->setWindowStates(States & ~Qt::WindowMinimized);
    Window.setWindowState(Window.windowState() & ~Qt::WindowMinimized);
    Window.show();
  }
  Window.raise();
  Window.activateWindow();
}

TMinimizeUndoer::TMinimizeUndoer(QWidget& Window) : QObject(&Window), FWindow(Window) {
  Window.installEventFilter(this);
}

bool TMinimizeUndoer::eventFilter(QObject*, QEvent* Event) {
  if (Event->type() == QEvent::Show && !FWatching && FWindow.windowHandle()) {
    connect(FWindow.windowHandle(), &QWindow::windowStateChanged, this,
            [this](Qt::WindowState State) {
              // Once the state change is done: the window is not hidden inside its own
              // notification. Qt's Wayland plug-in takes the minimized state back at once, while
              // the compositor keeps the window minimized, and it still has the keyboard until
              // the compositor says otherwise: mapped anew whatever its state says.
              if (State & Qt::WindowMinimized)
                QTimer::singleShot(0, this, [this] { BringBack(FWindow, true); });
            });
    FWatching = true;
  }
  return false;
}

} // namespace forms::qt
