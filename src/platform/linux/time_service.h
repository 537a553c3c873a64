#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The system's time service (org.freedesktop.timedate1 on the system bus), which asks polkit,
// refuses while automatic synchronisation is on, writes the hardware clock and logs the change.
class TimeService {
public:
  virtual ~TimeService() = default;

  // Whether the service is on the system bus, running or to be started on demand.
  virtual bool Present() = 0;
  // Whether polkit lets this process set the time, at once or once the user authenticates;
  // asked without any user interaction.
  virtual bool MaySetTime() = 0;
  // Shifts the clock by OffsetUs through the service, which may ask for a password meanwhile.
  // Throws EClockNotSet naming the cause when the service did not change the clock.
  virtual void ShiftBy(std::int64_t OffsetUs) = 0;
};

// The service on the system bus that DBUS_SYSTEM_BUS_ADDRESS names (by default the system's).
std::unique_ptr<TimeService> CreateBusTimeService();

// How long the change may wait for the service's answer: long enough for a password prompt.
inline constexpr int kTimeServiceReplyTimeoutMs = 180000;

// The user's words (Shift-JIS) for an error reply of the time service.
std::string TimeServiceErrorText(std::string_view Name, std::string_view Message);

} // namespace platform
