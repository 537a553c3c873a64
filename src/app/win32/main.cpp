#include "app/win32/windows_program.h"
#include "platform/system_services.h"
#include "platform/win32/startup.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Before anything else: the program usually runs elevated.
  platform::win32::StartProcess();

  const auto Services = platform::CreateSystemServices();
  return app::RunOnWindows(*Services);
}
