#pragma once

#include "platform/system_services.h"
#include "rtl/clock_offset.h"
#include "rtl/date_time.h"

#include <cstdint>
#include <functional>
#include <string>

namespace app {

// What a Set click uses of the window: the two offset fields and the two labels.
struct TShiftFields {
  std::function<std::int64_t()> MilliSuji;            // Ky_Milli.Suji; may throw
  std::function<std::int64_t()> SecSuji;              // Ky_Sec.Suji; may throw
  std::function<void(const std::string&)> SetOrgTime; // caption of Lb_OrgTime
  std::function<void(const std::string&)> SetDstTime; // caption of Lb_DstTime
};

// The pattern of both labels.
inline constexpr const char* kDisplayPattern = "yyyy/mm/dd hh:nn:ss:zzz";

// One Set click: reads the clock once, shows it, adds the offsets, shows the local time the
// clock reads after the shift (the target, unless the zone's offset changes in between) and
// changes the clock by the offset. Errors of the field reads and of the record's conversions end
// the click before the clock is touched; a change that did not happen throws EClockNotSet. An error
// ends the click where it happens and leaves the labels as far as it got: a field read that
// throws comes after the reading is shown and before the target is, the record's conversions and
// the change come after both.
void ShiftClock(platform::TSystemServices& Services, const TShiftFields& Fields,
                const TFormatSettings& Settings);

// The offset of the two fields, read milliseconds first: the order is visible, since a read may
// rewrite its field.
TClockOffset ReadOffset(const TShiftFields& Fields);

// The clock record of a target, each field formatted alone and read back as an integer; throws
// EConvertError or ERangeError before anything is stored. wDayOfWeek is 0.
SYSTEMTIME ClockRecord(TDateTime Target);

} // namespace app
