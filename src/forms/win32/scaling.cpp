/*
 * Converts pixel lengths between the 96 DPI layout and a window's DPI, rounding to nearest: 5 at
 * 144 becomes 8.
 */
#include "forms/win32/scaling.h"

namespace forms::win32 {

int Scaled(int Pixels, int Dpi) { return MulDiv(Pixels, Dpi, USER_DEFAULT_SCREEN_DPI); }
int Unscaled(int Pixels, int Dpi) { return MulDiv(Pixels, USER_DEFAULT_SCREEN_DPI, Dpi); }

int WindowDpi(HWND Window) {
  const int Dpi = int(Window ? GetDpiForWindow(Window) : GetDpiForSystem());
  return Dpi > 0 ? Dpi : USER_DEFAULT_SCREEN_DPI;
}

} // namespace forms::win32
