#pragma once

#include <windows.h>

// The form library lays out in pixels at 96 DPI; each window shows them at the DPI of its
// monitor (the program is per-monitor DPI aware).
namespace forms::win32 {

int Scaled(int Pixels, int Dpi);
int Unscaled(int Pixels, int Dpi);

// The DPI a window is shown at; without a window, the system's.
int WindowDpi(HWND Window);

} // namespace forms::win32
