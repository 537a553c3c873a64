#pragma once

#include "rtl/date_time.h"
#include "rtl/system_time.h"

#include <cstdint>
#include <memory>

namespace platform {

// One Set click's change of the clock: the local time the clock is to show, and the same change
// as an offset from the reading that Target was computed from.
struct TClockChange {
  SYSTEMTIME Target{};
  std::int64_t OffsetMs = 0; // Milli + 1000 x Sec
};

// The operating system as the program sees it. main() hands the real one to the window; tests
// hand in a recording one.
class TSystemServices {
public:
  virtual ~TSystemServices() = default;

  // The current local date and time; wDayOfWeek may be anything.
  virtual SYSTEMTIME GetLocalTime() = 0;
  // Changes the clock: shifts it by Change.OffsetMs from the moment of the change (the same
  // change as setting Change.Target, without the time that passed since the reading). Throws
  // EClockNotSet, naming the cause, when the clock did not change.
  virtual void SetLocalTime(const TClockChange& Change) = 0;
  // May this process set the clock?
  virtual bool IsUserAnAdmin() = 0;
  // The user's date and time separators, read anew on every call.
  virtual TFormatSettings ReadFormatSettings() = 0;
};

// The services of the platform the program was built for.
std::unique_ptr<TSystemServices> CreateSystemServices();

} // namespace platform
