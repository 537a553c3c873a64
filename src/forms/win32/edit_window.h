#pragma once

#include "forms/win32/native_window.h"

#include <windows.h>
// imm.h needs windows.h before it.
#include <imm.h>

namespace forms::win32 {

// The system's EDIT window: its text limit, read-only state, selection and formatting rectangle;
// every change of its text and every paste go to the control, and so does a text that another
// program or assistive technology sets (as a paste of it); an edit whose input method is off
// takes no composed text.
class TWin32Edit final : public TWin32Window {
public:
  TWin32Edit(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params);

  void SetText(const std::string& Text) override;
  void DefaultHandler(TMessage& Message) override;
  void SetMaxLength(int MaxLength) override;
  void SetReadOnly(bool ReadOnly) override;
  void GetSelection(int& Start, int& End) const override;
  void SetSelection(int Start, int End) override;
  void SetFormatRect(const TRect& Rect) override;
  void SetFont(const TFont& Font) override;

protected:
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;
  void Notified(WORD Code) override;
  LRESULT ApplyKey(UINT Msg, Word Key, TShiftState Shift, LPARAM LParam) override;

private:
  static TWindowShape Shape(const TCreateParams& Params);
  // WM_SETTEXT from outside the form library: a paste of Text, for the control's paste rule to
  // decide; a read-only edit takes none. TRUE when the text arrived.
  LRESULT OutsideText(const wchar_t* Text);
  bool ReadOnlyNow() const;
  // While the input method is off the edit holds no input context, so that no composed text can
  // pass the key filter; the context comes back when the focus goes.
  bool ImeOff() const;
  void DetachInputContext();
  void RestoreInputContext();

  HIMC FSavedInputContext = nullptr;
  bool FInputContextDetached = false;
  bool FSettingText = false;
};

} // namespace forms::win32
