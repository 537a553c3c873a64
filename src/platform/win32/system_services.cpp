#include "platform/system_services.h"

#include "platform/win32/error_text.h"
#include "platform/win32/precise_clock.h"
#include "platform/win32/regional_settings.h"
#include "platform/win32/time_zone.h"
#include "rtl/errors.h"

#include <shlobj.h>
#include <windows.h>

namespace platform::win32 {

namespace {

class TWin32SystemServices final : public TSystemServices {
public:
  // One read of the system clock, shown in the zone's local time: GetLocalTime would not tell
  // which pass through a repeated hour it read.
  TClockReading GetLocalTime() override {
    FILETIME Now{};
    ::GetSystemTimeAsFileTime(&Now);
    const std::int64_t UnixMs = FileTimeToUnixMs(Now);
    const std::optional<SYSTEMTIME> Local = LocalTimeInSystemZone(UnixMs);
    if (Local) return {*Local, UnixMs};
    // Without the zone's rules, the same read with the bias in force now.
    TClockReading Reading{{}, UnixMs};
    FILETIME LocalFile{};
    ::FileTimeToLocalFileTime(&Now, &LocalFile);
    ::FileTimeToSystemTime(&LocalFile, &Reading.Local);
    return Reading;
  }

  std::optional<SYSTEMTIME> LocalTimeAt(std::int64_t UnixMs) override {
    return LocalTimeInSystemZone(UnixMs);
  }

  // The offset goes onto a precise reading taken now, at the start of a millisecond, and the
  // result is set in UTC: the time since the click's reading, the part of it below the
  // millisecond and a change of daylight saving time in between are not lost.
  void SetLocalTime(const TClockChange& Change) override {
    const SYSTEMTIME Utc = UtcAfter(PreciseNowAtMillisecond(), Change.OffsetMs);
    if (!::SetSystemTime(&Utc)) throw EClockNotSet(ErrorText(::GetLastError()));
  }

  bool IsUserAnAdmin() override { return ::IsUserAnAdmin() != FALSE; }
  // IsUserAnAdmin gives no reason, and the first line already names the one way.
  std::string NoClockRightCause() override { return {}; }

  TFormatSettings ReadFormatSettings() override { return ReadRegionalSettings(); }
};

} // namespace

} // namespace platform::win32

namespace platform {

std::unique_ptr<TSystemServices> CreateSystemServices(const THoldInput&) {
  return std::make_unique<win32::TWin32SystemServices>();
}

} // namespace platform
