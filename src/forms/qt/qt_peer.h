#pragma once

#include "forms/controls.h"
#include "forms/forms.h"
#include "forms/qt/qt_keys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>
#include <string>
#include <utility>

namespace forms::qt {

// What a window's DefaultHandler needs of its widget: Qt's own handling of the focus events.
class TPeerDefaults {
public:
  virtual ~TPeerDefaults() = default;
  virtual void DefaultFocusIn() = 0;
  virtual void DefaultFocusOut() = 0;
  // From now on no event reaches the control (its window is being destroyed).
  void Detach() { FDetached = true; }
  bool Detached() const { return FDetached; }

private:
  bool FDetached = false;
};

// A Qt widget standing for one TWinControl: it turns the widget's events into the control's
// entry points in Windows order and lets Qt act only on what the control passes on.
template <class Base> class TPeer : public Base, public TPeerDefaults {
public:
  template <class... Args>
  explicit TPeer(TWinControl& Control, Args&&... A)
      : Base(std::forward<Args>(A)...), FControl(Control) {}

  TWinControl& Control() { return FControl; }

  // Runs Action as one entry into the form library, from an event handler, a signal or an
  // accessibility call: its error goes to the error report as the control's and ends that
  // entry alone. Every path from Qt into the control goes through one.
  template <class F> void Guarded(F&& Action) noexcept {
    Application->Guarded(&FControl, std::forward<F>(Action));
  }

  void DefaultFocusIn() override {
    // Not Qt's tab reason: Qt would select all, which Windows edits leave to their owner.
    QFocusEvent Event(QEvent::FocusIn, Qt::OtherFocusReason);
    Base::focusInEvent(&Event);
  }
  void DefaultFocusOut() override {
    QFocusEvent Event(QEvent::FocusOut, FFocusOutReason);
    Base::focusOutEvent(&Event);
  }

protected:
  // The native action for characters that survived KeyPress.
  virtual void ApplyChars(QKeyEvent* Event, const std::string& /*Chars*/) {
    Base::keyPressEvent(Event);
  }
  // The native action for a key without a character whose KeyDown was not consumed.
  virtual void ApplyKey(QKeyEvent* Event) { Base::keyPressEvent(Event); }

  // One key makes three entries, as on Windows: the message loop's dialog-key offer, the
  // key-down with its native action, and the character with its own.
  void keyPressEvent(QKeyEvent* Event) override {
    if (Detached()) return Base::keyPressEvent(Event);
    const QPointer<QWidget> Alive(this);
    Word Key = VirtualKey(*Event);
    const TShiftState Shift = ShiftState(Event->modifiers());
    const std::string Chars = WindowsChars(*Event);
    Event->accept();
    bool Used = true; // an error uses the key up
    Guarded([&] { Used = FControl.NativeDialogKey(Key, Shift); });
    if (Used || !Alive) return;
    Guarded([&] {
      const bool Down = Key == 0 || FControl.NativeKeyDown(Key, Shift);
      if (Alive && Down && Chars.empty()) ApplyKey(Event);
    });
    if (Chars.empty()) return;
    // The character goes to this control even when KeyDown moved the focus, as on Windows.
    Guarded([&] {
      std::string Kept;
      for (char C : Chars) {
        if (!Alive) return;
        if (char K = FControl.NativeKeyPress(C)) Kept += K;
      }
      if (Alive && !Kept.empty()) ApplyChars(Event, Kept);
    });
  }

  void focusInEvent(QFocusEvent* Event) override {
    // A popup menu takes no focus on Windows.
    if (Detached() || Event->reason() == Qt::PopupFocusReason) return Base::focusInEvent(Event);
    Send(WM_SETFOCUS);
  }
  void focusOutEvent(QFocusEvent* Event) override {
    if (Detached() || Event->reason() == Qt::PopupFocusReason) return Base::focusOutEvent(Event);
    FFocusOutReason = Event->reason();
    Send(WM_KILLFOCUS);
  }
  // Tab order is the form's business.
  bool focusNextPrevChild(bool Next) override {
    if (Detached()) return false;
    Guarded([&] { FControl.NativeDialogKey(VK_TAB, Next ? TShiftState{} : TShiftState{ssShift}); });
    return true;
  }
  void resizeEvent(QResizeEvent* Event) override {
    Base::resizeEvent(Event);
    if (Detached()) return;
    const QSize Client = Base::contentsRect().size();
    Send(WM_SIZE, static_cast<std::intptr_t>((Client.width() & 0xFFFF) |
                                             ((Client.height() & 0xFFFF) << 16)));
  }

  // A message to the control, as one entry.
  void Send(unsigned Msg, std::intptr_t LParam = 0) {
    TMessage Message{Msg, 0, LParam, 0};
    Guarded([&] { FControl.NativeMessage(Message); });
  }

private:
  TWinControl& FControl;
  Qt::FocusReason FFocusOutReason = Qt::OtherFocusReason;
};

} // namespace forms::qt
