#include "app/app_context.h"
#include "app/main_form.h"
#include "forms/forms.h"
#include "forms/win32/win32_backend.h"
#include "platform/system_services.h"
#include "platform/win32/startup.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Before anything else: the program usually runs elevated.
  platform::win32::StartProcess();

  const auto Services = platform::CreateSystemServices();
  app::InstallServices(Services.get());
  forms::win32::TWin32Backend Backend;
  Backend.OnSettingChange = [] { app::ReadFormatSettings(); };
  forms::InstallBackend(&Backend);

  Application->Guarded(Application, [] {
    app::ReadFormatSettings();
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
  Application->DestroyForms();
  forms::InstallBackend(nullptr);
  return 0;
}
