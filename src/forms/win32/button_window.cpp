/*
 * Wraps the system's push button: Shape settles class and styles for the base constructor, and a
 * BN_CLICKED notification becomes the control's NativeClick.
 */
#include "forms/win32/button_window.h"

namespace forms::win32 {

TWindowShape TWin32Button::Shape(const TCreateParams& Params) {
  return {L"BUTTON", ChildStyle(Params) | BS_PUSHBUTTON, Params.ExStyle};
}

TWin32Button::TWin32Button(TWin32Backend& Backend, TWinControl& Control,
                           const TCreateParams& Params)
    : TWin32Window(Backend, Control, Params, Shape(Params)) {}

void TWin32Button::Notified(WORD Code) {
  if (Code == BN_CLICKED) Control().NativeClick();
}

} // namespace forms::win32
