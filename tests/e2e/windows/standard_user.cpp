// clockshift.exe as a standard user starts it: the program's own start-up, backend and services,
// except that the services deny the right to set the clock. Wine cannot start a process that way:
// its tokens always hold the Administrators group, the limited ones too.
#include "app/win32/windows_program.h"
#include "platform/system_services.h"
#include "platform/win32/startup.h"
#include "support/recording_services.h"

#include <memory>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  platform::win32::StartProcess();
  const std::unique_ptr<platform::TSystemServices> Real = platform::CreateSystemServices();
  RecordingServices Services;
  Services.Through = Real.get();
  Services.PassChanges = true;
  Services.Logging = false;
  Services.Admin = false;
  return app::RunOnWindows(Services);
}
