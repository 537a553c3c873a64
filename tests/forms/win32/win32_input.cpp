/*
 * Drives windows of the calling thread by posting key and mouse messages and running the message
 * loop after each one, so that a press is handled before its release is posted. PressKey sets the
 * modifiers in the thread's keyboard state before the messages and clears them afterwards, and
 * Type goes through it for each character. Click and Drag measure the client area once, before
 * their first message.
 */
#include "win32_input.h"

#include "forms/forms.h"
#include "forms/win32/native_window.h"

namespace win32_input {

namespace {

// The repeat count 1 fills the low word and the scan code starts at bit 16. A release also sets
// bits 30 and 31, which say that the key was down and is going up.
LPARAM KeyData(Word Key, bool Up) {
  const UINT Scan = MapVirtualKeyW(Key, MAPVK_VK_TO_VSC);
  LPARAM Data = 1 | (LPARAM(Scan) << 16);
  if (Up) Data |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
  return Data;
}

void HoldModifiers(TShiftState Shift) {
  BYTE State[256] = {};
  GetKeyboardState(State);
  const auto Hold = [&](int Key, bool Down) { State[Key] = Down ? 0x80 : 0; };
  Hold(VK_SHIFT, Shift.Contains(ssShift));
  Hold(VK_LSHIFT, Shift.Contains(ssShift));
  Hold(VK_CONTROL, Shift.Contains(ssCtrl));
  Hold(VK_LCONTROL, Shift.Contains(ssCtrl));
  Hold(VK_MENU, Shift.Contains(ssAlt));
  Hold(VK_LMENU, Shift.Contains(ssAlt));
  SetKeyboardState(State);
}

} // namespace

HWND WindowOf(TWinControl& Control) {
  auto* Window = static_cast<forms::win32::TWin32Window*>(Control.Handle());
  return Window ? Window->Handle() : nullptr;
}

void Pump() { Application->ProcessMessages(); }

void PressKey(Word Key, TShiftState Shift) {
  HoldModifiers(Shift);
  const HWND Target = GetFocus();
  const UINT Down = Shift.Contains(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
  const UINT Up = Shift.Contains(ssAlt) ? WM_SYSKEYUP : WM_KEYUP;
  PostMessageW(Target, Down, Key, KeyData(Key, false));
  Pump();
  // The focus is read again because handling the press may have moved it.
  PostMessageW(GetFocus(), Up, Key, KeyData(Key, true));
  Pump();
  // Without this the modifiers would stay down for later input on the thread.
  HoldModifiers({});
}

void Click(HWND Window) {
  RECT Client{};
  GetClientRect(Window, &Client);
  const LPARAM At = MAKELPARAM(Client.right / 2, Client.bottom / 2);
  PostMessageW(Window, WM_LBUTTONDOWN, MK_LBUTTON, At);
  Pump();
  PostMessageW(Window, WM_LBUTTONUP, 0, At);
  Pump();
}

void Drag(HWND Window, double From, double To) {
  RECT Client{};
  GetClientRect(Window, &Client);
  const auto At = [&](double Fraction) {
    return MAKELPARAM(int(Client.right * Fraction), Client.bottom / 2);
  };
  PostMessageW(Window, WM_LBUTTONDOWN, MK_LBUTTON, At(From));
  Pump();
  PostMessageW(Window, WM_MOUSEMOVE, MK_LBUTTON, At(To));
  Pump();
  PostMessageW(Window, WM_LBUTTONUP, 0, At(To));
  Pump();
}

HWND OpenMessageBox() {
  HWND Box = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND Window, LPARAM Found) {
        wchar_t Class[16] = {};
        GetClassNameW(Window, Class, 16);
        // #32770 is the class of Windows dialogs, so the first top-level dialog of the thread is
        // taken.
        if (std::wstring(Class) != L"#32770") return TRUE;
        *reinterpret_cast<HWND*>(Found) = Window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&Box));
  return Box;
}

void Type(const std::string& Text) {
  for (const char C : Text) {
    const SHORT Scan = VkKeyScanW(static_cast<wchar_t>(static_cast<unsigned char>(C)));
    TShiftState Shift;
    // The low byte is the virtual key and bit 8 asks for Shift: on a US layout "A" gives 0x141,
    // key 0x41 with Shift.
    if (Scan & 0x100) Shift.Include(ssShift);
    PressKey(Word(Scan & 0xFF), Shift);
  }
}

} // namespace win32_input
