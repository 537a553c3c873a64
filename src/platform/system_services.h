#pragma once

#include "rtl/date_time.h"
#include "rtl/system_time.h"

#include <memory>

namespace platform {

// The operating system as the program sees it. main() hands the real one to the window; tests
// hand in a recording one.
class SystemServices {
public:
  virtual ~SystemServices() = default;

  // The current local date and time; wDayOfWeek may be anything.
  virtual SYSTEMTIME GetLocalTime() = 0;
  // Sets the clock so that the local time becomes Time, read in the time zone in force now.
  // Returns whether the clock was set.
  virtual bool SetLocalTime(const SYSTEMTIME& Time) = 0;
  // May this process set the clock?
  virtual bool IsUserAnAdmin() = 0;
  // The default system sound (MB_OK is 0).
  virtual void MessageBeep(unsigned Type) = 0;
  // The user's date and time separators, read anew on every call.
  virtual TFormatSettings ReadFormatSettings() = 0;
};

// The services of the platform the program was built for.
std::unique_ptr<SystemServices> CreateSystemServices();

} // namespace platform
