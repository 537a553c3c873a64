// The cases of the services' contract (system_services_contract.h), compiled into each program
// that instantiates it.
#include "system_services_contract.h"

#include "rtl/date_time.h"
#include "rtl/errors.h"
#include "support/system_time_records.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Date and time without the day of the week, which readings may leave out.
std::vector<int> DateAndTime(const SYSTEMTIME& T) {
  return {T.wYear, T.wMonth, T.wDay, T.wHour, T.wMinute, T.wSecond, T.wMilliseconds};
}

} // namespace

// The reading's local time is the zone's local time of the reading's instant, to the millisecond:
// the label and the shift start from the same moment.
TEST_P(SystemServicesContract, TheReadingsInstantShowsItsLocalTime) {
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
