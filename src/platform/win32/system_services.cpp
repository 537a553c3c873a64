#include "platform/system_services.h"

#include "platform/win32/regional_settings.h"

#include <shlobj.h>
#include <windows.h>

namespace platform {

namespace {

class TWin32SystemServices final : public SystemServices {
public:
  SYSTEMTIME GetLocalTime() override {
    SYSTEMTIME Time{};
    ::GetLocalTime(&Time);
    return Time;
  }

  // Windows reads the record in the time zone in force at the moment of the call.
  bool SetLocalTime(const SYSTEMTIME& Time) override { return ::SetLocalTime(&Time) != FALSE; }

  bool IsUserAnAdmin() override { return ::IsUserAnAdmin() != FALSE; }

  void MessageBeep(unsigned Type) override { ::MessageBeep(Type); }

  TFormatSettings ReadFormatSettings() override { return win32::ReadRegionalSettings(); }
};

} // namespace

std::unique_ptr<SystemServices> CreateSystemServices() {
  return std::make_unique<TWin32SystemServices>();
}

} // namespace platform
