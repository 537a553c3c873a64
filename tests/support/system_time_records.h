#pragma once

#include "rtl/date_time.h"
#include "rtl/system_time.h"

#include <cstdint>
#include <optional>
#include <vector>

// Clock records for tests: built from plain numbers, compared member by member.
namespace records {

inline SYSTEMTIME Record(int Year, int Month, int Day, int Hour = 0, int Minute = 0, int Second = 0,
                         int Milli = 0) {
  SYSTEMTIME T{};
  T.wYear = static_cast<std::uint16_t>(Year);
  T.wMonth = static_cast<std::uint16_t>(Month);
  T.wDay = static_cast<std::uint16_t>(Day);
  T.wHour = static_cast<std::uint16_t>(Hour);
  T.wMinute = static_cast<std::uint16_t>(Minute);
  T.wSecond = static_cast<std::uint16_t>(Second);
  T.wMilliseconds = static_cast<std::uint16_t>(Milli);
  return T;
}

// The record of an instant in UTC; nothing outside the record's years.
inline std::optional<SYSTEMTIME> UtcRecord(std::int64_t UnixMs) {
  constexpr std::int64_t kMsPerDay = 86400000;
  // Far beyond the record's years the value would not decode at all.
  constexpr std::int64_t kBeyond = std::int64_t{1} << 53;
  if (UnixMs >= kBeyond || UnixMs <= -kBeyond) return std::nullopt;
  const std::int64_t Days = UnixMs / kMsPerDay - (UnixMs % kMsPerDay < 0 ? 1 : 0);
  const std::int64_t MsOfDay = UnixMs - Days * kMsPerDay;
  const TDateTimeFields F =
      DecodeDateTime(static_cast<double>(Days + kUnixEpochDayCount) +
                     static_cast<double>(MsOfDay) / static_cast<double>(kMsPerDay));
  if (F.Year < 1 || F.Year > 65535) return std::nullopt;
  return Record(static_cast<int>(F.Year), F.Month, F.Day, F.Hour, F.Minute, F.Second,
                F.Milliseconds);
}

// All eight members in their order, wDayOfWeek included.
inline std::vector<int> Members(const SYSTEMTIME& T) {
  return {T.wYear, T.wMonth, T.wDayOfWeek, T.wDay, T.wHour, T.wMinute, T.wSecond, T.wMilliseconds};
}

} // namespace records
