#pragma once

#include "platform/system_services.h"

namespace app {

// The program on the Win32 backend with the given services, from the backend's start to the
// end of the message loop; the process must be set up already (platform::win32::StartProcess).
// Returns the exit status.
int RunOnWindows(platform::TSystemServices& Services);

} // namespace app
