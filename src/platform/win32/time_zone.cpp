#include "platform/win32/time_zone.h"

#include "platform/win32/precise_clock.h"

namespace platform::win32 {

namespace {

// 100-ns ticks from 1601-01-01, where file times begin, to 1970-01-01.
constexpr TTicks kUnixEpochTicks = 116444736000000000;

// The UTC record of an instant; nothing outside the file times.
std::optional<SYSTEMTIME> UtcOf(std::int64_t UnixMs) {
  constexpr std::int64_t kFirstMs = -kUnixEpochTicks / kTicksPerMs;
  constexpr std::int64_t kLastMs = (INT64_MAX - kUnixEpochTicks) / kTicksPerMs;
  if (UnixMs < kFirstMs || UnixMs > kLastMs) return std::nullopt;
  const auto Ticks = static_cast<std::uint64_t>(UnixMs * kTicksPerMs + kUnixEpochTicks);
  const FILETIME File{static_cast<DWORD>(Ticks), static_cast<DWORD>(Ticks >> 32)};
  SYSTEMTIME Utc{};
  if (!::FileTimeToSystemTime(&File, &Utc)) return std::nullopt;
  return Utc;
}

} // namespace

std::int64_t FileTimeToUnixMs(const FILETIME& Time) {
  const auto Ticks = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(Time.dwHighDateTime) << 32) | Time.dwLowDateTime);
  // File times are never negative; floor and truncation agree from 1601 on.
  return Ticks / kTicksPerMs - kUnixEpochTicks / kTicksPerMs;
}

std::optional<SYSTEMTIME> LocalTimeIn(const TIME_ZONE_INFORMATION& Zone, std::int64_t UnixMs) {
  const std::optional<SYSTEMTIME> Utc = UtcOf(UnixMs);
  SYSTEMTIME Local{};
  // The Ex form, which would take a dynamic zone, is missing from Wine; the zone of the year
  // serves the same.
  if (!Utc || !::SystemTimeToTzSpecificLocalTime(&Zone, &*Utc, &Local)) return std::nullopt;
  return Local;
}

std::optional<SYSTEMTIME> LocalTimeInSystemZone(std::int64_t UnixMs) {
  const std::optional<SYSTEMTIME> Utc = UtcOf(UnixMs);
  if (!Utc) return std::nullopt;
  TIME_ZONE_INFORMATION Zone{};
  // The zone's rules for the instant's year, where the system keeps rules by year.
  if (!::GetTimeZoneInformationForYear(Utc->wYear, nullptr, &Zone) &&
      ::GetTimeZoneInformation(&Zone) == TIME_ZONE_ID_INVALID)
    return std::nullopt;
  return LocalTimeIn(Zone, UnixMs);
}

} // namespace platform::win32
