#pragma once

// What every platform::TSystemServices keeps, whatever it stands on. Each implementation runs the
// suite once, in its own test program:
//
//   INSTANTIATE_TEST_SUITE_P(Mine, SystemServicesContract,
//                            testing::Values(TContractServices{"Mine", [] { return …; }}));
//
// The services are made in the zone of Europe/Berlin (TZ=Europe/Berlin for a real one) and where
// every change of the clock by more than half a second is refused: without the right, or with a
// kernel that refuses it.
#include "platform/system_services.h"
#include "rtl/date_time.h"
#include "rtl/errors.h"
#include "support/system_time_records.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct TContractServices {
  const char* Name;
  std::function<std::unique_ptr<platform::TSystemServices>()> Make;
};

inline void PrintTo(const TContractServices& Services, std::ostream* Out) { *Out << Services.Name; }

namespace services_contract {

// Date and time without the day of the week, which readings may leave out.
inline std::vector<int> DateAndTime(const SYSTEMTIME& T) {
  return {T.wYear, T.wMonth, T.wDay, T.wHour, T.wMinute, T.wSecond, T.wMilliseconds};
}

} // namespace services_contract

class SystemServicesContract : public testing::TestWithParam<TContractServices> {
protected:
  std::unique_ptr<platform::TSystemServices> Services = GetParam().Make();
};

// The reading's local time is the zone's local time of the reading's instant, to the millisecond:
// the label and the shift start from the same moment.
TEST_P(SystemServicesContract, TheReadingsInstantShowsItsLocalTime) {
  using services_contract::DateAndTime;
  for (int Read = 0; Read < 3; ++Read) {
    const platform::TClockReading Reading = Services->GetLocalTime();
    const std::optional<SYSTEMTIME> Again = Services->LocalTimeAt(Reading.UnixMs);
    ASSERT_TRUE(Again.has_value());
    EXPECT_EQ(DateAndTime(*Again), DateAndTime(Reading.Local));
    // Berlin is an hour or two ahead of UTC.
    const std::int64_t AheadMs = SystemTimeToUnixMs(Reading.Local) - Reading.UnixMs;
    EXPECT_TRUE(AheadMs == 3600000 || AheadMs == 7200000) << AheadMs;
  }
}

// Both sides of each change of the zone's offset, both passes through the repeated hour, and
// nothing beyond the record's years.
TEST_P(SystemServicesContract, LocalTimeAtFollowsTheZoneAcrossDaylightSaving) {
  using records::Record;
  using services_contract::DateAndTime;
  struct {
    SYSTEMTIME Utc;
    std::optional<SYSTEMTIME> Local;
  } const Cases[] = {
      {Record(2026, 1, 15, 12, 0, 0), Record(2026, 1, 15, 13, 0, 0)},
      {Record(2026, 3, 29, 0, 59, 59, 999), Record(2026, 3, 29, 1, 59, 59, 999)},
      {Record(2026, 3, 29, 1, 0, 0), Record(2026, 3, 29, 3, 0, 0)},
      {Record(2026, 7, 1, 12, 0, 0, 7), Record(2026, 7, 1, 14, 0, 0, 7)},
      {Record(2026, 10, 25, 0, 30, 0, 1), Record(2026, 10, 25, 2, 30, 0, 1)},
      {Record(2026, 10, 25, 1, 30, 0, 1), Record(2026, 10, 25, 2, 30, 0, 1)},
      {Record(2026, 10, 25, 1, 0, 0), Record(2026, 10, 25, 2, 0, 0)},
  };
  for (const auto& C : Cases) {
    const std::int64_t UnixMs = SystemTimeToUnixMs(C.Utc);
    const std::optional<SYSTEMTIME> Got = Services->LocalTimeAt(UnixMs);
    ASSERT_TRUE(Got.has_value()) << UnixMs;
    EXPECT_EQ(DateAndTime(*Got), DateAndTime(*C.Local)) << UnixMs;
  }
  EXPECT_FALSE(Services->LocalTimeAt(INT64_MAX).has_value());
}

// A change that did not happen throws EClockNotSet naming its cause, and the clock stays.
TEST_P(SystemServicesContract, ARefusedChangeThrowsWithItsCauseAndLeavesTheClock) {
  for (const std::int64_t OffsetMs : {std::int64_t{3600000}, std::int64_t{-1250}, INT64_MIN / 2}) {
    const std::int64_t Before = Services->GetLocalTime().UnixMs;
    try {
      Services->SetLocalTime({OffsetMs});
      ADD_FAILURE() << OffsetMs << ": a refused change must not pass for a success";
    } catch (const EClockNotSet& E) {
      EXPECT_STRNE(E.what(), "") << OffsetMs;
    }
    const std::int64_t After = Services->GetLocalTime().UnixMs;
    EXPECT_GE(After - Before, 0) << OffsetMs;
    EXPECT_LT(After - Before, 2000) << OffsetMs;
  }
}

// Each separator is one printable ASCII byte and no digit, so that the labels stay readable as
// numbers; reading them again gives the same.
TEST_P(SystemServicesContract, ReadFormatSettingsGivesSeparators) {
  const TFormatSettings First = Services->ReadFormatSettings();
  for (const char Separator : {First.DateSeparator, First.TimeSeparator}) {
    EXPECT_TRUE(Separator >= 0x20 && Separator <= 0x7E) << int(Separator);
    EXPECT_FALSE(Separator >= '0' && Separator <= '9') << Separator;
  }
  const TFormatSettings Again = Services->ReadFormatSettings();
  EXPECT_EQ(Again.DateSeparator, First.DateSeparator);
  EXPECT_EQ(Again.TimeSeparator, First.TimeSeparator);
}
