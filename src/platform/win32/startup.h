#pragma once

namespace platform::win32 {

// The first call of the Windows main, before anything else runs: libraries load only from the
// system folder (the program usually runs elevated, so a DLL planted beside it or in the current
// folder must never be picked up), and the x87 unit gets the program's 64-bit precision.
void StartProcess();

} // namespace platform::win32
