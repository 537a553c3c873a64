// The Linux program: the clock-offset window on Qt 6 Widgets.
#include "app/command_line.h"
#include "app/program.h"
#include "forms/qt/qt_backend.h"
#include "forms/qt/qt_input_hold.h"
#include "platform/help_text.h"
#include "platform/linux/privileges.h"
#include "platform/system_services.h"
#include "rtl/fpu.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
  const bool Japanese =
      app::JapaneseMessages(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
  if (const auto Status = app::HandleCommandLine(
          argc, argv, Japanese, platform::PlatformHelpLines(Japanese), stdout, stderr))
    return *Status;
  // Before any Qt object exists: Qt reads its plug-in paths once.
  if (!platform::linux::SecureStart()) return 1;
  InitFloatingPoint();
  // The desktop matches windows to the menu entry by this name: the Wayland app_id comes from
  // the desktop file's name, the X11 window class from the application's name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.clockshift.Clockshift"));
  QCoreApplication::setApplicationName(QStringLiteral("org.clockshift.Clockshift"));
  forms::qt::TQtApplication Toolkit(argc, argv);
  if (!Toolkit.Connected()) return 1;
  int Status = 1;
  {
    const auto Services =
        platform::CreateSystemServices([] { return std::make_shared<forms::qt::TInputHold>(); });
    Status = app::RunProgram(Toolkit.Backend(), *Services);
  }
  return Toolkit.Finish(Status);
}
