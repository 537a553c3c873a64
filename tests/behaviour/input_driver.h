#pragma once

#include "forms/controls.h"
#include "forms/forms.h"

#include <memory>
#include <string>

// Real input to real native windows, one implementation per backend. The behaviour tests speak
// only to the form library and to this driver, so they run unchanged against each backend.
class InputDriver {
public:
  virtual ~InputDriver() = default;

  // Shows nothing itself: waits until Form's window is active and has the keyboard focus.
  virtual bool WaitActive(TForm& Form) = 0;
  // Lets the window system deliver what is waiting.
  virtual void Process() = 0;

  // Keys go to the window with the keyboard focus, as the user's would: a key down and up,
  // with the modifiers held, translated by the window system.
  virtual void PressKey(Word VirtualKey, TShiftState Shift = {}) = 0;
  // Characters (UTF-8), one key each. Printable ASCII through the keyboard's keys; others as a
  // keyboard layout that has them delivers them.
  virtual void TypeText(const std::string& Text) = 0;

  // Mouse: a left click in the middle of the control.
  virtual void Click(TWinControl& Control) = 0;
  // A left-button drag across the middle line of the control, from and to fractions of its width.
  virtual void Drag(TWinControl& Control, double From, double To) = 0;
  // The Paste command of the edit's context menu.
  virtual void ContextMenuPaste(TWinControl& Edit) = 0;
  // Text dropped onto the edit; false where the edit is no drop target.
  virtual bool Drop(TWinControl& Edit, const std::string& Text) = 0;
  // Middle click with Text as the primary selection; false where the window system has none.
  virtual bool MiddleClickPaste(TWinControl& Edit, const std::string& Text) = 0;

  // Puts UTF-8 bytes on the window system's clipboard as another program would, unchecked: they
  // may be invalid or name characters that Shift-JIS lacks. False where the driver cannot.
  virtual bool SetForeignClipboardText(const std::string& /*Utf8*/) { return false; }

  // Text (UTF-8) that an input method commits to the window with the focus, delivered as the
  // window system delivers a finished composition.
  virtual void CommitComposition(const std::string& Utf8) = 0;
  // The next message box is answered with Return once it is up, as the user would answer it;
  // its text (UTF-8) goes to *Text, which must live until then.
  virtual void AnswerNextMessageBox(std::string* Text) = 0;
};

std::unique_ptr<InputDriver> CreateInputDriver();
