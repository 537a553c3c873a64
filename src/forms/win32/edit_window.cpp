#include "forms/win32/edit_window.h"

#include "forms/clipbrd.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {

TWindowShape TWin32Edit::Shape(const TCreateParams& Params) {
  return {L"EDIT", ChildStyle(Params), Params.ExStyle};
}

TWin32Edit::TWin32Edit(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params)
    : TWin32Window(Backend, Control, Params, Shape(Params)) {
  if (Params.ImeMode == imDisable) ImmAssociateContextEx(Handle(), nullptr, 0);
}

void TWin32Edit::SetText(const std::string& Text) {
  // A multi-line edit reports no EN_CHANGE for WM_SETTEXT, so the change is reported here for
  // every edit, once, as the notification would come.
  FSettingText = true;
  TWin32Window::SetText(Text);
  FSettingText = false;
  Notify(EN_CHANGE);
}

void TWin32Edit::DefaultHandler(TMessage& Message) {
  // The native paste reads the system clipboard; a text standing in for it goes in as that
  // paste would put it: at the caret, replacing the selection, within the text limit.
  if (Message.Msg == WM_PASTE && Clipboard().HasStandIn()) {
    if (ReadOnlyNow()) return;
    const std::wstring Pasted = Wide(Clipboard().AsText());
    CallNative(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Pasted.c_str()));
    return;
  }
  TWin32Window::DefaultHandler(Message);
  if (Message.Msg == WM_SETFOCUS && ImeOff()) DetachInputContext();
  if (Message.Msg == WM_KILLFOCUS) RestoreInputContext();
}

void TWin32Edit::SetMaxLength(int MaxLength) {
  SendMessageW(Handle(), EM_SETLIMITTEXT, WPARAM(MaxLength), 0);
}

void TWin32Edit::SetReadOnly(bool ReadOnly) {
  SendMessageW(Handle(), EM_SETREADONLY, ReadOnly ? TRUE : FALSE, 0);
}

void TWin32Edit::GetSelection(int& Start, int& End) const {
  DWORD First = 0, Last = 0;
  SendMessageW(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&First),
               reinterpret_cast<LPARAM>(&Last));
  Start = int(First);
  End = int(Last);
}

void TWin32Edit::SetSelection(int Start, int End) {
  SendMessageW(Handle(), EM_SETSEL, WPARAM(Start), LPARAM(End));
}

void TWin32Edit::SetFont(const TFont& Font) {
  // The edit takes its margins from the font, but keeps the ones it had when that leaves too
  // little room; starting from none, a font gives the same margins at every scale as at start.
  SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  TWin32Window::SetFont(Font);
}

void TWin32Edit::SetFormatRect(const TRect& Rect) {
  RECT Native{Scaled(Rect.Left), Scaled(Rect.Top), Scaled(Rect.Right), Scaled(Rect.Bottom)};
  SendMessageW(Handle(), EM_SETRECT, 0, reinterpret_cast<LPARAM>(&Native));
}

LRESULT TWin32Edit::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_PASTE: return ToControl(Msg, WParam, LParam);
  case WM_SETTEXT:
    // The form library's own texts come through SetText. Any other (another program's, or
    // MSAA's put_accValue, which Wine's oleacc sends as WM_SETTEXT) would pass the key filter,
    // the limit and the paste rule: it is a paste of that text instead.
    if (!FSettingText) return OutsideText(reinterpret_cast<const wchar_t*>(LParam));
    break;
  case WM_IME_STARTCOMPOSITION:
  case WM_IME_COMPOSITION:
  case WM_IME_ENDCOMPOSITION:
  case WM_IME_CHAR:
    // Composed text would reach the native edit past the key filter.
    if (ImeOff()) return 0;
    break;
  default: break;
  }
  return TWin32Window::HandleMessage(Msg, WParam, LParam);
}

void TWin32Edit::Notified(WORD Code) {
  if (Code == EN_CHANGE && !FSettingText) Control().NativeChange();
}

LRESULT TWin32Edit::ApplyKey(UINT Msg, Word Key, TShiftState Shift, LPARAM LParam) {
  if (Key == VK_INSERT && Shift == TShiftState{ssShift}) {
    // Windows' edit pastes Shift+Insert through WM_PASTE; Wine's pastes directly. Sending the
    // message gives the control's paste rule on both.
    SendMessageW(Handle(), WM_PASTE, 0, 0);
    return 0;
  }
  return TWin32Window::ApplyKey(Msg, Key, Shift, LParam);
}

LRESULT TWin32Edit::OutsideText(const wchar_t* Text) {
  if (ReadOnlyNow()) return FALSE;
  const HWND Self = Handle();
  const std::string Wanted = Text ? Narrow(Text) : std::string();
  const std::string Before = this->Text();
  {
    const TPastedText Pasted(Wanted);
    ToControl(WM_PASTE, 0, 0);
  }
  // A handler may have destroyed this window.
  if (FromHandle(Self) != this) return FALSE;
  // The text is what was asked, or the paste changed it: the sender's text arrived.
  const std::string After = this->Text();
  return After == Wanted || After != Before;
}

bool TWin32Edit::ReadOnlyNow() const {
  return (GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY) != 0;
}

bool TWin32Edit::ImeOff() const {
  return Params().ImeMode == imClose || Params().ImeMode == imDisable;
}

void TWin32Edit::DetachInputContext() {
  if (FInputContextDetached) return;
  FSavedInputContext = ImmAssociateContext(Handle(), nullptr);
  FInputContextDetached = true;
}

void TWin32Edit::RestoreInputContext() {
  if (!FInputContextDetached) return;
  FInputContextDetached = false;
  ImmAssociateContext(Handle(), FSavedInputContext);
}

} // namespace forms::win32
