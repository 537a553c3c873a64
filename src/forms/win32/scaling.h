#pragma once

// The form library lays out in pixels at 96 DPI; windows use the system's DPI.
namespace forms::win32 {

int Scaled(int Pixels);
int Unscaled(int Pixels);

} // namespace forms::win32
