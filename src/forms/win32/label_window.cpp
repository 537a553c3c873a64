/*
 * Makes an aligned STATIC window without a Tab stop, and puts its own accessible object in front
 * of the system's once it has been given a non-empty name.
 */
#include "forms/win32/label_window.h"

#include "forms/win32/accessible_label.h"
#include "forms/win32/wide_text.h"

namespace forms::win32 {

TWindowShape TWin32Label::Shape(const TCreateParams& Params) {
  const DWORD Align = Params.Alignment == taCenter         ? SS_CENTER
                      : Params.Alignment == taRightJustify ? SS_RIGHT
                                                           : SS_LEFTNOWORDWRAP;
  // SS_NOPREFIX shows an ampersand as typed instead of underlining the character after it.
  return {L"STATIC", (ChildStyle(Params) & ~WS_TABSTOP) | Align | SS_NOPREFIX, Params.ExStyle};
}

TWin32Label::TWin32Label(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params)
    : TWin32Window(Backend, Control, Params, Shape(Params)) {}

void TWin32Label::SetAccessibleName(const std::string& Name) { FAccessibleName = Wide(Name); }

LRESULT TWin32Label::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // A zero from NamedClientObject leaves the request to the normal handling below.
  if (Msg == WM_GETOBJECT && !FAccessibleName.empty())
    if (const LRESULT Object = NamedClientObject(Handle(), WParam, LParam, FAccessibleName))
      return Object;
  return TWin32Window::HandleMessage(Msg, WParam, LParam);
}

} // namespace forms::win32
