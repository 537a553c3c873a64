#pragma once

#include <windows.h>

namespace forms::win32 {

// Releases a window's device context on every path.
class TWindowDc {
public:
  explicit TWindowDc(HWND Window) : FWindow(Window), FDc(GetDC(Window)) {}
  ~TWindowDc() { ReleaseDC(FWindow, FDc); }
  TWindowDc(const TWindowDc&) = delete;
  TWindowDc& operator=(const TWindowDc&) = delete;
  HDC Dc() const { return FDc; }

private:
  HWND FWindow;
  HDC FDc;
};

} // namespace forms::win32
