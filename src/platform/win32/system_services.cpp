#include "platform/system_services.h"

#include "platform/win32/error_text.h"
#include "platform/win32/precise_clock.h"
#include "platform/win32/regional_settings.h"
#include "rtl/errors.h"

#include <shlobj.h>
#include <windows.h>

namespace platform {

namespace {

class TWin32SystemServices final : public TSystemServices {
public:
  SYSTEMTIME GetLocalTime() override {
    SYSTEMTIME Time{};
    ::GetLocalTime(&Time);
    return Time;
  }

  // The offset goes onto a precise reading taken now, at the start of a millisecond, and the
  // result is set in UTC: the time since the click's reading, the part of it below the
  // millisecond and a change of daylight saving time in between are not lost.
  void SetLocalTime(const TClockChange& Change) override {
    const SYSTEMTIME Utc = win32::UtcAfter(win32::PreciseNowAtMillisecond(), Change.OffsetMs);
    if (!::SetSystemTime(&Utc)) throw EClockNotSet(win32::ErrorText(::GetLastError()));
  }

  bool IsUserAnAdmin() override { return ::IsUserAnAdmin() != FALSE; }

  TFormatSettings ReadFormatSettings() override { return win32::ReadRegionalSettings(); }
};

} // namespace

std::unique_ptr<TSystemServices> CreateSystemServices() {
  return std::make_unique<TWin32SystemServices>();
}

} // namespace platform
