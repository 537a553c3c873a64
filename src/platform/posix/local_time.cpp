#include "platform/posix/local_time.h"

#include "rtl/errors.h"

#include <time.h>

namespace platform::posix {

std::optional<SYSTEMTIME> LocalTimeAt(std::int64_t UnixMs) {
  // Floor division: the milliseconds of an instant before 1970 still count forward.
  const std::int64_t Seconds = UnixMs / 1000 - (UnixMs % 1000 < 0 ? 1 : 0);
  const auto Ms = static_cast<int>(UnixMs - Seconds * 1000);
  const auto Moment = static_cast<time_t>(Seconds);
  tm Local{};
  tzset(); // localtime_r alone keeps the zone it first saw; a change of zone must show
  if (Moment != Seconds || !localtime_r(&Moment, &Local)) return std::nullopt;
  const std::int64_t Year = std::int64_t{Local.tm_year} + 1900;
  if (Year < 1 || Year > 65535) return std::nullopt;
  SYSTEMTIME Time{};
  Time.wYear = static_cast<std::uint16_t>(Year);
  Time.wMonth = static_cast<std::uint16_t>(Local.tm_mon + 1);
  Time.wDayOfWeek = static_cast<std::uint16_t>(Local.tm_wday);
  Time.wDay = static_cast<std::uint16_t>(Local.tm_mday);
  Time.wHour = static_cast<std::uint16_t>(Local.tm_hour);
  Time.wMinute = static_cast<std::uint16_t>(Local.tm_min);
  Time.wSecond = static_cast<std::uint16_t>(Local.tm_sec);
  Time.wMilliseconds = static_cast<std::uint16_t>(Ms);
  return Time;
}

TClockReading ClockReadingAt(const timespec& Now) {
  const std::int64_t UnixMs = static_cast<std::int64_t>(Now.tv_sec) * 1000 + Now.tv_nsec / 1000000;
  const std::optional<SYSTEMTIME> Local = LocalTimeAt(UnixMs);
  if (!Local) throw ERangeError(); // a clock beyond the record's years
  return {*Local, UnixMs};
}

} // namespace platform::posix
