#pragma once

#include <string>
#include <windows.h>

namespace forms::win32 {

// A window's whole text, however long.
inline std::wstring WindowText(HWND Window) {
  const int Length = GetWindowTextLengthW(Window);
  std::wstring Text(std::size_t(Length) + 1, L'\0');
  Text.resize(std::size_t(GetWindowTextW(Window, Text.data(), Length + 1)));
  return Text;
}

} // namespace forms::win32
