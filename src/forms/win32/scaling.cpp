#include "forms/win32/scaling.h"

#include <windows.h>

namespace forms::win32 {

namespace {

int Dpi() {
  static const int Value = int(GetDpiForSystem());
  return Value > 0 ? Value : USER_DEFAULT_SCREEN_DPI;
}

} // namespace

int Scaled(int Pixels) { return MulDiv(Pixels, Dpi(), USER_DEFAULT_SCREEN_DPI); }
int Unscaled(int Pixels) { return MulDiv(Pixels, USER_DEFAULT_SCREEN_DPI, Dpi()); }

} // namespace forms::win32
