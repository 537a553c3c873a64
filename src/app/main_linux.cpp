// The Linux program: the clock-offset window on Qt 6 Widgets.
#include "app/program.h"
#include "forms/qt/qt_backend.h"
#include "platform/linux/privileges.h"
#include "platform/system_services.h"
#include "rtl/fpu.h"

int main(int argc, char** argv) {
  // Before any Qt object exists: Qt reads its plug-in paths once.
  if (!platform::SecureStart()) return 1;
  InitFloatingPoint();
  forms::qt::QtApplication Toolkit(argc, argv);
  const auto Services = platform::CreateSystemServices();
  return app::RunProgram(Toolkit.Backend(), *Services);
}
