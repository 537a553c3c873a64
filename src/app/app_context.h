#pragma once

#include "platform/system_services.h"
#include "rtl/date_time.h"

namespace app {

// The operating system the window works with. main() installs the platform's own before Form1
// exists; tests install a recording one. Not owned.
void InstallServices(platform::TSystemServices* Instance);
platform::TSystemServices& Services();

// The user's date and time separators, read at start-up and again whenever the system announces
// a change of the regional settings; they shape the two labels' text.
const TFormatSettings& FormatSettings();
void ReadFormatSettings();

} // namespace app
