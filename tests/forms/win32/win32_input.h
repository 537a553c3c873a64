#pragma once

#include "forms/controls.h" // before windows.h, whose macros it would meet

#include <string>
#include <windows.h>

// Keyboard input to real windows as Windows delivers it: WM_KEYDOWN posted to the window with
// the focus, the modifier keys held in the thread's keyboard state, and the message loop's
// TranslateMessage turning keys into WM_CHAR.
namespace win32_input {

// The native window of a control; null while it has none.
HWND WindowOf(TWinControl& Control);
// Presses and releases one virtual key with the modifiers held, then runs the message loop.
void PressKey(Word Key, TShiftState Shift = {});
// Types each character of a plain ASCII text as its key.
void Type(const std::string& Text);
// A left click in the middle of the window's client area.
void Click(HWND Window);
// A left-button drag across the middle line of the client area, from and to fractions of its
// width.
void Drag(HWND Window, double From, double To);
// Runs the message loop until nothing is waiting.
void Pump();
// The message box that this thread shows, if any.
HWND OpenMessageBox();

} // namespace win32_input
