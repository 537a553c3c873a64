#pragma once

#include "platform/system_services.h"
#include "rtl/system_time.h"

#include <cstdint>
#include <ctime>
#include <optional>

// The local time of the process's time zone (TZ), read anew on every call.
namespace platform::posix {

// The local time at an instant; nothing beyond time_t or the record's years.
std::optional<SYSTEMTIME> LocalTimeAt(std::int64_t UnixMs);

// The reading of a CLOCK_REALTIME value: its local time and its instant, both truncated to the
// millisecond. Throws ERangeError for a clock beyond the record's years.
TClockReading ClockReadingAt(const timespec& Now);

} // namespace platform::posix
