#pragma once

// Instants and the local times of a time zone, on Windows: the reading of the clock keeps the
// instant it was, and the local time of another instant follows the zone's rules for it.
#include "rtl/system_time.h"

#include <cstdint>
#include <optional>
#include <windows.h>

namespace platform::win32 {

// Milliseconds since 1970-01-01 00:00 UTC of a file time, truncated as FileTimeToSystemTime does.
std::int64_t FileTimeToUnixMs(const FILETIME& Time);

// The local time of an instant by a zone's rules; nothing outside the file times (1601 to 30828).
std::optional<SYSTEMTIME> LocalTimeIn(const TIME_ZONE_INFORMATION& Zone, std::int64_t UnixMs);

// The same in the time zone the system is set to now, by its rules for the instant's year.
std::optional<SYSTEMTIME> LocalTimeInSystemZone(std::int64_t UnixMs);

} // namespace platform::win32
