// clockshift.exe as a standard user starts it: the program's own start-up, backend and services,
// except that the services deny the right to set the clock. Wine cannot start a process that way:
// its tokens always hold the Administrators group, the limited ones too.
#include "app/win32/windows_program.h"
#include "platform/system_services.h"
#include "platform/win32/startup.h"

#include <memory>
#include <windows.h>

namespace {

class TStandardUser : public platform::TSystemServices {
public:
  platform::TClockReading GetLocalTime() override { return FReal->GetLocalTime(); }
  std::optional<SYSTEMTIME> LocalTimeAt(std::int64_t UnixMs) override {
    return FReal->LocalTimeAt(UnixMs);
  }
  void SetLocalTime(const platform::TClockChange& Change) override { FReal->SetLocalTime(Change); }
  bool IsUserAnAdmin() override { return false; }
  std::string NoClockRightCause() override { return FReal->NoClockRightCause(); }
  TFormatSettings ReadFormatSettings() override { return FReal->ReadFormatSettings(); }

private:
  std::unique_ptr<platform::TSystemServices> FReal = platform::CreateSystemServices();
};

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  platform::win32::StartProcess();
  TStandardUser Services;
  return app::RunOnWindows(Services);
}
