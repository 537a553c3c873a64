#include "app/app_context.h"
#include "app/program.h"
#include "forms/win32/win32_backend.h"
#include "platform/system_services.h"
#include "platform/win32/startup.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Before anything else: the program usually runs elevated.
  platform::win32::StartProcess();

  const auto Services = platform::CreateSystemServices();
  forms::win32::TWin32Backend Backend;
  Backend.OnSettingChange = [] { app::ReadFormatSettings(); };
  return app::RunProgram(Backend, *Services);
}
