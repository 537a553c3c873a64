/*
 * Writes a given moment to the hardware clock: the adjtime text decides between local time and
 * UTC, the moment is broken down accordingly, and one ioctl hands the fields to the device.
 */
#include "platform/linux/hardware_clock.h"

#include <fcntl.h>
#include <fstream>
#include <linux/rtc.h>
#include <sstream>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform::linux {

bool HardwareClockIsLocal(std::string_view AdjtimeText) {
  std::istringstream Lines{std::string(AdjtimeText)};
  std::string Line;
  // Fewer than three lines, as from a missing or empty file, mean UTC.
  for (int I = 0; I < 3; ++I)
    if (!std::getline(Lines, Line)) return false;
  return Line == "LOCAL";
}

std::tm HardwareClockTime(std::time_t Now, bool Local) {
  std::tm Fields{};
  if (Local) {
    // localtime_r, unlike localtime, need not load the time zone itself.
    tzset();
    localtime_r(&Now, &Fields);
  } else {
    gmtime_r(&Now, &Fields);
  }
  return Fields;
}

bool WriteHardwareClock(const THardwareClock& Clock, std::time_t Now) {
  std::ifstream File(Clock.Adjtime);
  std::stringstream Text;
  Text << File.rdbuf();
  const std::tm Fields = HardwareClockTime(Now, HardwareClockIsLocal(Text.str()));

  rtc_time Rtc{};
  // Both structs count months from 0 and years from 1900, so the fields copy unchanged.
  Rtc.tm_sec = Fields.tm_sec;
  Rtc.tm_min = Fields.tm_min;
  Rtc.tm_hour = Fields.tm_hour;
  Rtc.tm_mday = Fields.tm_mday;
  Rtc.tm_mon = Fields.tm_mon;
  Rtc.tm_year = Fields.tm_year;
  Rtc.tm_wday = Fields.tm_wday;
  Rtc.tm_yday = Fields.tm_yday;
  const int Fd = open(Clock.Device.c_str(), O_RDWR | O_CLOEXEC);
  if (Fd < 0) return false;
  const bool Written = ioctl(Fd, RTC_SET_TIME, &Rtc) == 0;
  close(Fd);
  return Written;
}

} // namespace platform::linux
