#pragma once

#include "platform/system_services.h"

#include <ctime>
#include <functional>
#include <string_view>

namespace platform {

// The C library's clock functions, replaceable so that tests can run the real conversions
// against a clock of their own. The time zone is the process's (TZ).
struct ClockFunctions {
  std::function<int(clockid_t, timespec*)> GetTime = ::clock_gettime;
  std::function<int(clockid_t, const timespec*)> SetTime = ::clock_settime;
};

class LinuxSystemServices : public SystemServices {
public:
  explicit LinuxSystemServices(ClockFunctions Clock = {}) : FClock(std::move(Clock)) {}

  SYSTEMTIME GetLocalTime() override;
  // Refuses a record that is no calendar time. The fields are read with the UTC offset in force
  // at the moment of the call, so that a shift moves the true clock by exactly its offset, also
  // across a daylight-saving change.
  bool SetLocalTime(const SYSTEMTIME& Time) override;
  // CAP_SYS_TIME in the effective set.
  bool IsUserAnAdmin() override;
  // The terminal bell, when there is a terminal.
  void MessageBeep(unsigned Type) override;
  // From the user's LC_TIME.
  TFormatSettings ReadFormatSettings() override;

private:
  ClockFunctions FClock;
};

// Whether the record names a real date and time of day.
bool IsValidSystemTime(const SYSTEMTIME& Time);

// The separators that locale formats (nl_langinfo's D_FMT and T_FMT) show: the text between
// their first two conversions when it is one ASCII character, otherwise "/" and ":".
TFormatSettings SeparatorsFromFormats(std::string_view DateFormat, std::string_view TimeFormat);

} // namespace platform
