#include "platform/system_services.h"

#include "platform/win32/error_text.h"
#include "platform/win32/regional_settings.h"
#include "rtl/errors.h"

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
  void SetLocalTime(const TClockChange& Change) override {
    if (!::SetLocalTime(&Change.Target)) throw EClockNotSet(win32::ErrorText(::GetLastError()));
  }

  bool IsUserAnAdmin() override { return ::IsUserAnAdmin() != FALSE; }

  TFormatSettings ReadFormatSettings() override { return win32::ReadRegionalSettings(); }
};

} // namespace

std::unique_ptr<SystemServices> CreateSystemServices() {
  return std::make_unique<TWin32SystemServices>();
}

} // namespace platform
