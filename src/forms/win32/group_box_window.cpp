/*
 * Wraps the system's group box as a container that takes no Tab stop and keeps its painting off
 * its child windows, erasing its own background with the control's colour.
 */
#include "forms/win32/group_box_window.h"

namespace forms::win32 {

TWindowShape TWin32GroupBox::Shape(const TCreateParams& Params) {
  return {L"BUTTON", (ChildStyle(Params) & ~WS_TABSTOP) | BS_GROUPBOX | WS_CLIPCHILDREN,
          Params.ExStyle};
}

TWin32GroupBox::TWin32GroupBox(TWin32Backend& Backend, TWinControl& Control,
                               const TCreateParams& Params)
    : TWin32Window(Backend, Control, Params, Shape(Params)) {}

LRESULT TWin32GroupBox::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_ERASEBKGND) {
    // A group box paints only its frame and caption.
    RECT Rect;
    GetClientRect(Handle(), &Rect);
    FillRect(reinterpret_cast<HDC>(WParam), &Rect, BackBrush());
    // Non-zero tells Windows that the background is done.
    return 1;
  }
  return TWin32Window::HandleMessage(Msg, WParam, LParam);
}

} // namespace forms::win32
