#pragma once

#include "rtl/date_time.h"
#include "rtl/system_time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// One reading of the clock: the local time it showed and the instant it was. The local time
// alone cannot tell the two passes through an hour that a daylight-saving change repeats.
struct TClockReading {
  SYSTEMTIME Local{};
  std::int64_t UnixMs = 0; // milliseconds since 1970-01-01 00:00 UTC, truncated as Local is
};

// One Set click's change of the clock: the offset from the reading, in milliseconds.
struct TClockChange {
  std::int64_t OffsetMs = 0; // TClockOffset::Milliseconds()
};

// The operating system as the program sees it. main() hands the real one to the window; tests
// hand in a recording one.
class TSystemServices {
public:
  virtual ~TSystemServices() = default;

  // The current local date and time, read once, with the instant it was; wDayOfWeek may be
  // anything.
  virtual TClockReading GetLocalTime() = 0;
  // The local time at an instant, by the time zone's rules for that instant; nothing where the
  // platform cannot show it (beyond its calendar or the record's years).
  virtual std::optional<SYSTEMTIME> LocalTimeAt(std::int64_t UnixMs) = 0;
  // Changes the clock: shifts it by Change.OffsetMs from the moment of the change (the same
  // change as setting the reading plus the offset, without the time that passed since the
  // reading). Throws EClockNotSet, naming the cause, when the clock did not change.
  virtual void SetLocalTime(const TClockChange& Change) = 0;
  // May this process set the clock?
  virtual bool IsUserAnAdmin() = 0;
  // Why this process may not set the clock and the way out, as one line in the system's code
  // page; empty where the platform has nothing to add. Asked only after IsUserAnAdmin() said no.
  virtual std::string NoClockRightCause() = 0;
  // The user's date and time separators, read anew on every call.
  virtual TFormatSettings ReadFormatSettings() = 0;
};

// The window backend's hold on the windows' input: while what it returns lives, the windows
// paint but take no input. Empty: nothing is held.
using THoldInput = std::function<std::shared_ptr<void>()>;

// The services of the platform the program was built for. They hold the input with HoldInput
// while they wait for the system with the windows painting (on Linux, for polkit and the time
// service), so that no second change starts meanwhile; Windows sets the clock without waiting.
std::unique_ptr<TSystemServices> CreateSystemServices(const THoldInput& HoldInput = {});

} // namespace platform
