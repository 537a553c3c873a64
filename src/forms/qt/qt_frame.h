#pragma once

#include "forms/frame_hints.h"

#include <QObject>
#include <QSize>
#include <QWidget>

namespace forms::qt {

// The window flags of a top-level window whose frame offers what Hints say.
Qt::WindowFlags FrameFlags(const TFrameHints& Hints, TFormBorderStyle Style);

// Keeps a fixed-size top-level window at its size, also where the frame offers to maximize it
// anyway (Qt's client-side frame on Wayland draws the box whatever the flags say). A maximized
// window must take the size the compositor gives it, to the pixel (xdg-shell; weston ends the
// connection otherwise): when that state is asked for, the size limits are lifted before the
// answer comes, and once the larger size is given the window asks to be normal again, where the
// limits hold anew. It is not drawn at the larger size meanwhile, unless the compositor waits for
// that before it answers. Lives as the window's child.
class TFixedSizeKeeper : public QObject {
public:
  explicit TFixedSizeKeeper(QWidget& Window);

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void timerEvent(QTimerEvent* Event) override;

private:
  void StateChanged(Qt::WindowState State);
  void AskBack();
  void StopAsking();

  QWidget& FWindow;
  QSize FFixed;     // the size to return to while the limits are lifted; else invalid
  int FAskBack = 0; // the timer that asks for the normal state until it comes
  int FAsked = 0;
  bool FWatching = false;
};

// Shows a top-level window in front again, out of the minimized state: on Wayland, where a
// client can ask neither to be restored nor to be raised, by mapping it anew. Not for a QDialog
// in exec(), whose loop ends when it hides. Minimized: the window was just asked to minimize,
// which on Wayland its state does not keep.
void BringBack(QWidget& Window, bool Minimized = false);

// Keeps a window whose frame offers no minimize box from staying minimized, also where the frame
// offers one anyway (Qt's client-side frame on Wayland draws it whatever the flags say): a box
// minimized there could not be brought back, and the window it blocks would take no input.
// Lives as the window's child.
class TMinimizeUndoer : public QObject {
public:
  explicit TMinimizeUndoer(QWidget& Window);

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  QWidget& FWindow;
  bool FWatching = false;
};

} // namespace forms::qt
