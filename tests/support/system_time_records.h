#pragma once

#include "rtl/system_time.h"

#include <cstdint>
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

// All eight members in their order, wDayOfWeek included.
inline std::vector<int> Members(const SYSTEMTIME& T) {
  return {T.wYear, T.wMonth, T.wDayOfWeek, T.wDay, T.wHour, T.wMinute, T.wSecond, T.wMilliseconds};
}

} // namespace records
