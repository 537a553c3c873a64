/*
 * Owns the Win32 backend on its stack for the whole run and re-reads the separators on
 * OnSettingChange.
 */
#include "app/win32/windows_program.h"

#include "app/app_context.h"
#include "app/program.h"
#include "forms/win32/win32_backend.h"

namespace app {

int RunOnWindows(platform::TSystemServices& Services) {
  forms::win32::TWin32Backend Backend;
  Backend.OnSettingChange = [] { ReadFormatSettings(); };
  return RunProgram(Backend, Services);
}

} // namespace app
