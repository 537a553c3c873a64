// The Linux program: the clock-offset window on Qt 6 Widgets.
#include "app/app_context.h"
#include "app/main_form.h"
#include "app/privileges.h"
#include "forms/qt/qt_backend.h"
#include "platform/system_services.h"
#include "rtl/fpu.h"

int main(int argc, char** argv) {
  // Before any Qt object exists: Qt reads its plug-in paths once.
  if (!app::SecureStart()) return 1;
  InitFloatingPoint();
  forms::qt::QtApplication Toolkit(argc, argv);
  auto Services = platform::CreateSystemServices();
  app::InstallServices(Services.get());
  app::ReadFormatSettings();

  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
