#include "platform/win32/precise_clock.h"
#include "rtl/errors.h"
#include "support/file_time_ticks.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>
#include <windows.h>

namespace {

using platform::win32::AtNextMillisecond;
using platform::win32::kMillisecondWaitUs;
using platform::win32::kTicksPerMs;
using platform::win32::TTicks;
using platform::win32::UtcAfter;

// A clock that gives its readings in turn, and the real time that passes with each reading.
struct ScriptedClock {
  std::vector<TTicks> Readings;
  std::int64_t UsPerReading = 1;
  std::size_t Next = 0;

  TTicks Now() { return Readings[std::min(Next++, Readings.size() - 1)]; }
  std::int64_t ElapsedUs() const { return std::int64_t(Next) * UsPerReading; }
  TTicks Wait() {
    return AtNextMillisecond([this] { return Now(); }, [this] { return ElapsedUs(); });
  }
};

TEST(AtNextMillisecond, ReturnsTheFirstReadingOfTheNextMillisecond) {
  const TTicks Ms = 1000 * kTicksPerMs;
  ScriptedClock Clock{
      {Ms + 4000, Ms + 7000, Ms + 9999, Ms + kTicksPerMs + 3, Ms + kTicksPerMs + 9}};
  EXPECT_EQ(Clock.Wait(), Ms + kTicksPerMs + 3);
  EXPECT_EQ(Clock.Next, 4u);
}

TEST(AtNextMillisecond, AClockSetBackCountsAsAnotherMillisecond) {
  const TTicks Ms = 1000 * kTicksPerMs;
  ScriptedClock Clock{{Ms + 5000, Ms - 20}};
  EXPECT_EQ(Clock.Wait(), Ms - 20);
}

TEST(AtNextMillisecond, GivesUpOnAClockThatStandsStill) {
  const TTicks Frozen = 1234 * kTicksPerMs + 5000;
  ScriptedClock Clock{{Frozen}, 10};
  EXPECT_EQ(Clock.Wait(), Frozen);
  EXPECT_LE(std::int64_t(Clock.Next) * Clock.UsPerReading, kMillisecondWaitUs + Clock.UsPerReading);
}

TEST(AtNextMillisecond, TheRealClockIsReadJustAfterAMillisecondBegins) {
  // On a busy machine a reading may come late now and then, or many in a row while other
  // processes hold the cores; in some round of 50, most must come in the first half of their
  // millisecond. Readings at random points of the millisecond do that in one round of 80000.
  int MostEarly = 0;
  for (int Round = 0; Round < 5 && MostEarly < 40; ++Round) {
    int Early = 0;
    for (int I = 0; I < 50; ++I)
      if (platform::win32::PreciseNowAtMillisecond() % kTicksPerMs < kTicksPerMs / 2) ++Early;
    MostEarly = std::max(MostEarly, Early);
  }
  EXPECT_GE(MostEarly, 40);
}

TEST(UtcAfter, AddsTheOffsetToTheReadingCutToItsMillisecond) {
  SYSTEMTIME Start{2024, 12, 0, 31, 23, 59, 59, 500}; // a Tuesday
  const TTicks Reading = FileTimeTicks(Start) + 9999; // less than a millisecond later
  struct Case {
    std::int64_t OffsetMs;
    SYSTEMTIME Expected;
  } const Cases[] = {
      {0, {2024, 12, 2, 31, 23, 59, 59, 500}},
      {750, {2025, 1, 3, 1, 0, 0, 0, 250}},
      {-99999, {2024, 12, 2, 31, 23, 58, 19, 501}},
      {99999, {2025, 1, 3, 1, 0, 1, 39, 499}},
      {-2'592'000'000, {2024, 12, 0, 1, 23, 59, 59, 500}}, // thirty days back
  };
  for (const Case& C : Cases) {
    const SYSTEMTIME Got = UtcAfter(Reading, C.OffsetMs);
    EXPECT_EQ(FileTimeTicks(Got), FileTimeTicks(C.Expected)) << "offset " << C.OffsetMs;
    EXPECT_EQ(Got.wMilliseconds, C.Expected.wMilliseconds) << "offset " << C.OffsetMs;
  }
}

TEST(UtcAfter, RefusesATimeTheRecordCannotHold) {
  const TTicks Reading = 133'000'000'000'000'000; // 2022
  for (const std::int64_t OffsetMs : {INT64_MAX, INT64_MIN, -Reading / kTicksPerMs - 1})
    EXPECT_THROW(UtcAfter(Reading, OffsetMs), EClockNotSet) << "offset " << OffsetMs;
}

} // namespace
