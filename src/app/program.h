#pragma once

#include "forms/native.h"
#include "platform/system_services.h"

namespace app {

// The program from a ready window system to its end, the same for both entry points: installs
// the services and the backend, reads the user's separators, creates Form1 and runs the message
// loop; an error that escapes start-up goes to the error report. At the end every form goes
// before the window system does and nothing stays installed. Returns the exit status: 0 once
// the window closed, 1 when the start was refused (no right to set the clock) or failed.
int RunProgram(forms::TBackend& Backend, platform::TSystemServices& Services);

} // namespace app
