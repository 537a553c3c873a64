#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace platform::linux {

// The battery-backed clock that the system reads at boot. After a shift of the system clock it
// is written as the system's time service writes it: in UTC unless the third line of adjtime
// says LOCAL.
struct THardwareClock {
  std::string Device = "/dev/rtc";
  std::string Adjtime = "/etc/adjtime";
};

// Whether an adjtime file's text keeps the hardware clock in local time.
bool HardwareClockIsLocal(std::string_view AdjtimeText);

// The broken-down time that the hardware clock is given for the moment Now.
std::tm HardwareClockTime(std::time_t Now, bool Local);

// Writes Now to the hardware clock; returns false when it could not (no device, no right).
bool WriteHardwareClock(const THardwareClock& Clock, std::time_t Now);

} // namespace platform::linux
