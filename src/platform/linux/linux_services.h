#pragma once

#include "platform/linux/hardware_clock.h"
#include "platform/linux/kernel_clock.h"
#include "platform/system_services.h"

#include <string_view>

namespace platform {

class LinuxSystemServices : public SystemServices {
public:
  explicit LinuxSystemServices(ClockFunctions Clock = {}, HardwareClock Rtc = {})
      : FClock(std::move(Clock)), FRtc(std::move(Rtc)) {}

  // The time zone is the process's (TZ), read anew on every call.
  SYSTEMTIME GetLocalTime() override;
  // Shifts the clock by the offset in one step, so that nothing is lost between the reading and
  // the change and a daylight-saving change in between does not matter; then writes the
  // hardware clock, whose failure does not undo the shift.
  void SetLocalTime(const TClockChange& Change) override;
  // CAP_SYS_TIME in the effective set.
  bool IsUserAnAdmin() override;
  // The terminal bell, when there is a terminal.
  void MessageBeep(unsigned Type) override;
  // From the user's LC_TIME.
  TFormatSettings ReadFormatSettings() override;

private:
  ClockFunctions FClock;
  HardwareClock FRtc;
};

// The separators that locale formats (nl_langinfo's D_FMT and T_FMT) show: the text between
// their first two conversions when it is one ASCII character, otherwise "/" and ":".
TFormatSettings SeparatorsFromFormats(std::string_view DateFormat, std::string_view TimeFormat);

} // namespace platform
