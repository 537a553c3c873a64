#pragma once

#include <string>
#include <windows.h>

namespace forms::win32 {

// The answer to WM_GETOBJECT for a window whose accessible name is not its text: the system's
// own object for the window's client area, with Name as its name. 0 for any other object, or
// when the system offers no accessibility (then the window's own text names it).
LRESULT NamedClientObject(HWND Window, WPARAM WParam, LPARAM ObjectId, const std::wstring& Name);

} // namespace forms::win32
