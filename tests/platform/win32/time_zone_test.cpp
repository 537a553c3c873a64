/*
 * Checks how FILETIME ticks become Unix milliseconds and how a UTC instant becomes the local time
 * of a zone. The zones are built by hand from a bias and two yearly transition rules, so the
 * results don't depend on the zone of the machine that runs the tests. Each table row goes through
 * the code under test once, and its name or tick count is printed when it fails.
 */
#include "platform/win32/time_zone.h"
#include "rtl/date_time.h"
#include "support/system_time_records.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using records::Record;

// A transition rule of a zone: the nth (5: last) weekday of a month, at a local hour.
SYSTEMTIME Rule(int Month, int Nth, int Hour) {
  // The year stays 0, which Windows reads as a rule that recurs yearly rather than as one fixed
  // date. Rule(10, 5, 3) is the last Sunday of October at 03:00, which is the 25th in 2026.
  SYSTEMTIME T{};
  T.wMonth = static_cast<WORD>(Month);
  T.wDayOfWeek = 0; // Sunday
  T.wDay = static_cast<WORD>(Nth);
  T.wHour = static_cast<WORD>(Hour);
  return T;
}

// A zone as the system describes it: minutes west of UTC, and the extra bias of daylight time.
TIME_ZONE_INFORMATION Zone(long Bias, long DaylightBias, SYSTEMTIME StandardDate,
                           SYSTEMTIME DaylightDate) {
  // StandardBias stays 0, so standard time is UTC minus Bias. In summer DaylightBias is added:
  // Berlin has -60 + -60 = -120, two hours ahead of UTC.
  TIME_ZONE_INFORMATION Z{};
  Z.Bias = Bias;
  Z.DaylightBias = DaylightBias;
  Z.StandardDate = StandardDate;
  Z.DaylightDate = DaylightDate;
  return Z;
}

std::int64_t UtcMs(const SYSTEMTIME& Utc) { return SystemTimeToUnixMs(Utc); }

// SYSTEMTIME has no equality operator, while vectors compare and print in a failure. The weekday
// is left out of the comparison.
std::vector<int> DateAndTime(const SYSTEMTIME& T) {
  return {T.wYear, T.wMonth, T.wDay, T.wHour, T.wMinute, T.wSecond, T.wMilliseconds};
}

TEST(Win32TimeZone, FileTimesCountFrom1601InHundredNanoseconds) {
  // 10000 ticks make one millisecond, so 9999 ticks after the start of 1970 still count as 0. Tick
  // 0 is the start of 1601, far below zero in Unix time.
  const struct {
    std::uint64_t Ticks;
    std::int64_t UnixMs;
  } Cases[] = {
      {116444736000000000ULL, 0},  {116444736000009999ULL, 0}, {116444736000010000ULL, 1},
      {116444735999990000ULL, -1}, {0, -11644473600000},
  };
  for (const auto& C : Cases) {
    // FILETIME holds the low 32 bits first, then the high ones; the first cast drops the upper
    // half.
    const FILETIME File{static_cast<DWORD>(C.Ticks), static_cast<DWORD>(C.Ticks >> 32)};
    EXPECT_EQ(platform::win32::FileTimeToUnixMs(File), C.UnixMs) << C.Ticks;
  }
}

// The local time of an instant follows the zone's rules for it: both passes through a repeated
// hour, the first moment after a skipped one, a half-hour change; nothing outside the calendar.
TEST(Win32TimeZone, ShowsAnyInstantInTheZonesRulesForIt) {
  // Each rule's hour is in the local time that ends there. Berlin leaves summer time at 03:00 and
  // enters it at 02:00, and both are 01:00 UTC.
  const auto Berlin = Zone(-60, -60, Rule(10, 5, 3), Rule(3, 5, 2));
  const auto NewYork = Zone(300, -60, Rule(11, 1, 2), Rule(3, 2, 2));
  // Daylight time here runs from October to April and adds 30 minutes. At 15:00 UTC on 4 April
  // 2026 the clock would reach 02:00 and goes back to 01:30.
  const auto LordHowe = Zone(-630, -30, Rule(4, 1, 2), Rule(10, 1, 2));
  const struct {
    const char* Name;
    const TIME_ZONE_INFORMATION& Zone;
    std::int64_t UnixMs;
    std::optional<SYSTEMTIME> Local;
  } Cases[] = {
      {"Berlin, before the skipped hour", Berlin, UtcMs(Record(2026, 3, 29, 0, 59, 59, 999)),
       Record(2026, 3, 29, 1, 59, 59, 999)},
      {"Berlin, after the skipped hour", Berlin, UtcMs(Record(2026, 3, 29, 1)),
       Record(2026, 3, 29, 3)},
      {"Berlin, first 02:30", Berlin, UtcMs(Record(2026, 10, 25, 0, 30, 0, 1)),
       Record(2026, 10, 25, 2, 30, 0, 1)},
      {"Berlin, second 02:30", Berlin, UtcMs(Record(2026, 10, 25, 1, 30, 0, 1)),
       Record(2026, 10, 25, 2, 30, 0, 1)},
      {"Berlin, winter", Berlin, UtcMs(Record(2026, 1, 1)), Record(2026, 1, 1, 1)},
      {"New York, first 01:30", NewYork, UtcMs(Record(2024, 11, 3, 5, 30)),
       Record(2024, 11, 3, 1, 30)},
      {"New York, second 01:30", NewYork, UtcMs(Record(2024, 11, 3, 6, 30)),
       Record(2024, 11, 3, 1, 30)},
      {"New York, after the skipped hour", NewYork, UtcMs(Record(2024, 3, 10, 7)),
       Record(2024, 3, 10, 3)},
      {"Lord Howe, before going back", LordHowe, UtcMs(Record(2026, 4, 4, 14, 59, 59)),
       Record(2026, 4, 5, 1, 59, 59)},
      {"Lord Howe, after going back", LordHowe, UtcMs(Record(2026, 4, 4, 15)),
       Record(2026, 4, 5, 1, 30)},
      {"Lord Howe, after going forward", LordHowe, UtcMs(Record(2026, 10, 3, 15, 30)),
       Record(2026, 10, 4, 2, 30)},
      {"before 1601", Berlin, UtcMs(Record(1601, 1, 1)) - 1, std::nullopt},
      {"beyond the last file time", Berlin, UtcMs(Record(30828, 9, 15)), std::nullopt},
      {"beyond 64 bits of ticks", Berlin, INT64_MAX, std::nullopt},
  };
  for (const auto& C : Cases) {
    const std::optional<SYSTEMTIME> Got = platform::win32::LocalTimeIn(C.Zone, C.UnixMs);
    ASSERT_EQ(Got.has_value(), C.Local.has_value()) << C.Name;
    // Both are empty here, as the assertion above showed, so there is no time to compare.
    if (!Got) continue;
    EXPECT_EQ(DateAndTime(*Got), DateAndTime(*C.Local)) << C.Name;
  }
}

} // namespace
