/*
 * Restricts the DLL search before it sets up the floating-point unit.
 */
#include "platform/win32/startup.h"

#include "rtl/fpu.h"

#include <windows.h>

namespace platform::win32 {

void StartProcess() {
  ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  InitFloatingPoint();
}

} // namespace platform::win32
