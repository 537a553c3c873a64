#include "app/clock_shift.h"
#include "rtl/errors.h"
#include "rtl/fpu.h"
#include "support/system_time_records.h"

#include <cstdint>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using records::Members;
using records::Record;
using testing::ElementsAre;

// The clock, the two fields and the two labels, recording every call in one log. The reading is
// a local time whose zone was ReadingZoneMs ahead of UTC; Zone gives the zone's offset at any
// other instant (UTC everywhere unless a test sets it).
class ShiftRig : public platform::TSystemServices {
public:
  SYSTEMTIME Reading{};
  std::int64_t ReadingZoneMs = 0;
  std::function<std::optional<std::int64_t>(std::int64_t)> Zone = [](std::int64_t) {
    return std::optional<std::int64_t>(0);
  };
  std::int64_t Milli = 0;
  std::int64_t Sec = 0;
  bool SetSucceeds = true;
  bool MilliThrows = false;
  bool SecThrows = false;

  std::vector<std::string> Log;
  std::vector<SYSTEMTIME> Set;
  std::vector<std::int64_t> Offsets;
  std::string OrgTime = "Lb_OrgTime";
  std::string DstTime = "Lb_DstTime";

  platform::TClockReading GetLocalTime() override {
    Log.push_back("GetLocalTime");
    return {Reading, SystemTimeToUnixMs(Reading) - ReadingZoneMs};
  }
  std::optional<SYSTEMTIME> LocalTimeAt(std::int64_t UnixMs) override {
    Log.push_back("LocalTimeAt");
    const std::optional<std::int64_t> Offset = Zone(UnixMs);
    if (!Offset) return std::nullopt;
    return records::UtcRecord(UnixMs + *Offset);
  }
  void SetLocalTime(const platform::TClockChange& Change) override {
    Log.push_back("SetLocalTime");
    Set.push_back(Change.Target);
    Offsets.push_back(Change.OffsetMs);
    if (!SetSucceeds) throw EClockNotSet("refused");
  }
  bool IsUserAnAdmin() override { return true; }
  std::string NoClockRightCause() override { return {}; }
  TFormatSettings ReadFormatSettings() override { return {}; }

  app::TShiftFields Fields() {
    return {[this] { return Read("Ky_Milli", Milli, MilliThrows); },
            [this] { return Read("Ky_Sec", Sec, SecThrows); },
            [this](const std::string& Text) { Write("Lb_OrgTime", OrgTime, Text); },
            [this](const std::string& Text) { Write("Lb_DstTime", DstTime, Text); }};
  }

  void Click(const TFormatSettings& Settings = {}) { app::ShiftClock(*this, Fields(), Settings); }

private:
  std::int64_t Read(const char* Name, std::int64_t Value, bool Throws) {
    Log.push_back(std::string(Name) + ".Suji");
    if (Throws) throw EOverflow();
    return Value;
  }
  void Write(const char* Name, std::string& Caption, const std::string& Text) {
    Log.push_back(Name);
    Caption = Text;
  }
};

class Click : public testing::Test {
protected:
  void SetUp() override { InitFloatingPoint(); }
  ShiftRig Rig;
};

struct ShiftCase {
  const char* Name;
  SYSTEMTIME Reading;
  std::int64_t Sec;
  std::int64_t Milli;
  const char* OrgTime;
  const char* DstTime;
  SYSTEMTIME Target;
};

TEST_F(Click, ShowsBothTimesAndSetsTheClockToTheReadingPlusTheOffset) {
  const ShiftCase Cases[] = {
      {"no offset", Record(2024, 5, 6, 13, 45, 7, 123), 0, 0, "2024/05/06 13:45:07:123",
       "2024/05/06 13:45:07:123", Record(2024, 5, 6, 13, 45, 7, 123)},
      {"carry into the new year", Record(2024, 12, 31, 23, 59, 59, 500), 1, 0,
       "2024/12/31 23:59:59:500", "2025/01/01 00:00:00:500", Record(2025, 1, 1, 0, 0, 0, 500)},
      {"borrow into a leap day", Record(2024, 3, 1, 0, 0, 0, 200), -1, -300,
       "2024/03/01 00:00:00:200", "2024/02/29 23:59:58:900", Record(2024, 2, 29, 23, 59, 58, 900)},
      {"borrow into 28 February", Record(2023, 3, 1, 0, 0, 0, 0), -1, 0, "2023/03/01 00:00:00:000",
       "2023/02/28 23:59:59:000", Record(2023, 2, 28, 23, 59, 59, 0)},
      {"milliseconds carry into minutes", Record(2024, 7, 8, 12, 0, 59, 800), 99, 999,
       "2024/07/08 12:00:59:800", "2024/07/08 12:02:39:799", Record(2024, 7, 8, 12, 2, 39, 799)},
      {"borrow across the year", Record(2024, 1, 1, 0, 1, 0, 0), -99, -999,
       "2024/01/01 00:01:00:000", "2023/12/31 23:59:20:001", Record(2023, 12, 31, 23, 59, 20, 1)},
      {"seven milliseconds", Record(2024, 1, 2, 3, 4, 5, 0), 0, 7, "2024/01/02 03:04:05:000",
       "2024/01/02 03:04:05:007", Record(2024, 1, 2, 3, 4, 5, 7)},
      {"a large offset", Record(2024, 1, 1, 0, 0, 0, 0), 999, 9999, "2024/01/01 00:00:00:000",
       "2024/01/01 00:16:48:999", Record(2024, 1, 1, 0, 16, 48, 999)},
  };
  for (const ShiftCase& C : Cases) {
    ShiftRig CaseRig;
    CaseRig.Reading = C.Reading;
    CaseRig.Reading.wDayOfWeek = 5; // ignored on the way in, not computed on the way out
    CaseRig.Sec = C.Sec;
    CaseRig.Milli = C.Milli;
    CaseRig.Click();
    EXPECT_EQ(CaseRig.OrgTime, C.OrgTime) << C.Name;
    EXPECT_EQ(CaseRig.DstTime, C.DstTime) << C.Name;
    ASSERT_EQ(CaseRig.Set.size(), 1u) << C.Name;
    EXPECT_EQ(Members(CaseRig.Set[0]), Members(C.Target)) << C.Name;
    // The same change as an offset, for a clock that is shifted rather than set.
    EXPECT_EQ(CaseRig.Offsets.at(0), C.Sec * 1000 + C.Milli) << C.Name;
  }
}

// A zone whose offset from UTC is Before until the instant Change and After from then on.
std::function<std::optional<std::int64_t>(std::int64_t)>
ZoneChanging(const SYSTEMTIME& ChangeUtc, std::int64_t BeforeMin, std::int64_t AfterMin) {
  const std::int64_t Change = SystemTimeToUnixMs(ChangeUtc);
  return [=](std::int64_t UnixMs) {
    return std::optional<std::int64_t>((UnixMs < Change ? BeforeMin : AfterMin) * 60000);
  };
}

// The "after" label shows what the clock reads after the shift: the shift applied to the instant
// of the reading, shown in the zone's rules for the new instant. The clock record stays the
// wall-clock arithmetic of the reading, which the clock reads as of the zone in force now.
TEST_F(Click, TheAfterLabelFollowsTheZoneAcrossAChangeOfItsOffset) {
  const auto Spring = ZoneChanging(Record(2026, 3, 29, 1, 0, 0), 60, 120);
  const auto Autumn = ZoneChanging(Record(2026, 10, 25, 1, 0, 0), 120, 60);
  // Lord Howe Island: half an hour back, at 02:00 local daylight time.
  const auto LordHowe = ZoneChanging(Record(2026, 4, 4, 15, 0, 0), 660, 630);
  const auto Tokyo = ZoneChanging(Record(2026, 1, 1), 540, 540);
  struct {
    const char* Name;
    decltype(Spring) Zone;
    SYSTEMTIME Reading;
    std::int64_t ReadingZoneMin;
    std::int64_t Sec, Milli;
    const char* DstTime;
    SYSTEMTIME Target;
  } const Cases[] = {
      {"into the skipped hour", Spring, Record(2026, 3, 29, 1, 59, 59, 500), 60, 0, 750,
       "2026/03/29 03:00:00:250", Record(2026, 3, 29, 2, 0, 0, 250)},
      {"back over the skipped hour", Spring, Record(2026, 3, 29, 3, 0, 10), 120, -20, 0,
       "2026/03/29 01:59:50:000", Record(2026, 3, 29, 2, 59, 50)},
      {"into the repeated hour", Autumn, Record(2026, 10, 25, 2, 59, 59, 500), 120, 1, 0,
       "2026/10/25 02:00:00:500", Record(2026, 10, 25, 3, 0, 0, 500)},
      {"from the second pass back into the first", Autumn, Record(2026, 10, 25, 2, 0, 0, 200), 60,
       -1, 0, "2026/10/25 02:59:59:200", Record(2026, 10, 25, 1, 59, 59, 200)},
      {"within the first pass", Autumn, Record(2026, 10, 25, 2, 30), 120, 99, 999,
       "2026/10/25 02:31:39:999", Record(2026, 10, 25, 2, 31, 39, 999)},
      {"within the second pass", Autumn, Record(2026, 10, 25, 2, 30), 60, -99, -999,
       "2026/10/25 02:28:20:001", Record(2026, 10, 25, 2, 28, 20, 1)},
      {"half an hour back", LordHowe, Record(2026, 4, 5, 1, 59, 59), 660, 2, 0,
       "2026/04/05 01:30:01:000", Record(2026, 4, 5, 2, 0, 1)},
      {"a zone without a change", Tokyo, Record(2025, 12, 31, 23, 59, 59, 500), 540, 1, 0,
       "2026/01/01 00:00:00:500", Record(2026, 1, 1, 0, 0, 0, 500)},
  };
  for (const auto& C : Cases) {
    ShiftRig CaseRig;
    CaseRig.Zone = C.Zone;
    CaseRig.Reading = C.Reading;
    CaseRig.ReadingZoneMs = C.ReadingZoneMin * 60000;
    CaseRig.Sec = C.Sec;
    CaseRig.Milli = C.Milli;
    CaseRig.Click();
    EXPECT_EQ(CaseRig.DstTime, C.DstTime) << C.Name;
    ASSERT_EQ(CaseRig.Set.size(), 1u) << C.Name;
    EXPECT_EQ(Members(CaseRig.Set[0]), Members(C.Target)) << C.Name;
    EXPECT_EQ(CaseRig.Offsets[0], C.Sec * 1000 + C.Milli) << C.Name;
  }
}

// Where the platform cannot tell the local time of the new instant, or the offset leaves 64
// bits, the label shows the wall-clock arithmetic as it always did.
TEST_F(Click, TheAfterLabelIsTheWallClockTargetWhereTheZoneCannotTell) {
  Rig.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
  Rig.Sec = 1;
  Rig.Zone = [](std::int64_t) { return std::optional<std::int64_t>(); };
  Rig.Click();
  EXPECT_EQ(Rig.DstTime, "2024/05/06 13:45:08:123");

  // Seconds whose milliseconds leave 64 bits, made up for by the milliseconds: about 1 s.
  ShiftRig Huge;
  Huge.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
  Huge.Sec = INT64_MAX / 1000 + 1;
  Huge.Milli = -9223372036854775000;
  EXPECT_THROW(Huge.Click(), EIntOverflow);
  EXPECT_THAT(Huge.Log, testing::Not(testing::Contains("LocalTimeAt")));
  EXPECT_NE(Huge.DstTime, "Lb_DstTime");
  EXPECT_TRUE(Huge.Set.empty());
}

TEST_F(Click, ReadsTheClockOnceAndTheFieldsMillisecondsFirst) {
  Rig.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
  Rig.Click();
  EXPECT_THAT(Rig.Log, ElementsAre("GetLocalTime", "Lb_OrgTime", "Ky_Milli.Suji", "Ky_Sec.Suji",
                                   "LocalTimeAt", "Lb_DstTime", "SetLocalTime"));
}

TEST_F(Click, OtherSeparatorsChangeOnlyTheLabels) {
  Rig.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
  Rig.Sec = 1;
  Rig.Click({'.', '.'});
  EXPECT_EQ(Rig.OrgTime, "2024.05.06 13.45.07.123");
  EXPECT_EQ(Rig.DstTime, "2024.05.06 13.45.08.123");
  ASSERT_EQ(Rig.Set.size(), 1u);
  EXPECT_EQ(Members(Rig.Set[0]), Members(Record(2024, 5, 6, 13, 45, 8, 123)));
}

// A change that did not happen must never look like a success: the error leaves the click after
// both labels show their times, for the window's error report.
TEST_F(Click, ARefusedChangeIsReportedAfterBothLabels) {
  Rig.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
  Rig.Milli = 5;
  Rig.SetSucceeds = false;
  EXPECT_THROW(Rig.Click(), EClockNotSet);
  EXPECT_EQ(Rig.OrgTime, "2024/05/06 13:45:07:123");
  EXPECT_EQ(Rig.DstTime, "2024/05/06 13:45:07:128");
  EXPECT_EQ(Rig.Log.back(), "SetLocalTime");
}

TEST(ClockOffset, IsMilliPlusAThousandTimesSecAndRefusesToOverflow) {
  EXPECT_EQ(app::OffsetMilliseconds(-999, -99), -99999);
  EXPECT_EQ(app::OffsetMilliseconds(999, -1), -1);
  EXPECT_EQ(app::OffsetMilliseconds(INT64_MAX - 7000, 7), INT64_MAX);
  EXPECT_EQ(app::OffsetMilliseconds(INT64_MIN, 0), INT64_MIN);
  EXPECT_THROW(app::OffsetMilliseconds(0, INT64_MAX / 1000 + 1), EIntOverflow);
  EXPECT_THROW(app::OffsetMilliseconds(INT64_MAX - 6999, 7), EIntOverflow);
  EXPECT_EQ(app::OffsetMilliseconds(-808, INT64_MIN / 1000), INT64_MIN);
  EXPECT_THROW(app::OffsetMilliseconds(-809, INT64_MIN / 1000), EIntOverflow);
}

TEST_F(Click, AFieldThatCannotBeReadEndsTheClickBeforeTheClockIsSet) {
  struct {
    bool MilliThrows, SecThrows;
    std::vector<std::string> Log;
  } const Cases[] = {
      {true, false, {"GetLocalTime", "Lb_OrgTime", "Ky_Milli.Suji"}},
      {false, true, {"GetLocalTime", "Lb_OrgTime", "Ky_Milli.Suji", "Ky_Sec.Suji"}},
  };
  for (const auto& C : Cases) {
    ShiftRig CaseRig;
    CaseRig.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
    CaseRig.MilliThrows = C.MilliThrows;
    CaseRig.SecThrows = C.SecThrows;
    EXPECT_THROW(CaseRig.Click(), EOverflow);
    EXPECT_EQ(CaseRig.Log, C.Log);
    EXPECT_EQ(CaseRig.OrgTime, "2024/05/06 13:45:07:123");
    EXPECT_EQ(CaseRig.DstTime, "Lb_DstTime");
    EXPECT_TRUE(CaseRig.Set.empty());
  }
}

// A target beyond the record's 16-bit year fails its range check after both labels are written.
TEST_F(Click, ATargetBeyondTheRecordEndsTheClickWithARangeError) {
  Rig.Reading = Record(65535, 12, 31, 23, 59, 59, 0);
  Rig.Sec = 1;
  EXPECT_THROW(Rig.Click(), ERangeError);
  EXPECT_EQ(Rig.DstTime, "65536/01/01 00:00:00:000");
  EXPECT_TRUE(Rig.Set.empty());
}

TEST(ClockRecord, RangeChecksEveryFieldBeforeStoringAny) {
  // Years before year 0 are outside the record too.
  EXPECT_THROW(app::ClockRecord(static_cast<double>(DayCount(-1, 12, 31))), ERangeError);
  EXPECT_THROW(app::ClockRecord(static_cast<double>(DayCount(65536, 1, 1))), ERangeError);
  EXPECT_EQ(Members(app::ClockRecord(static_cast<double>(DayCount(65535, 12, 31)) + 0.5)),
            Members(Record(65535, 12, 31, 12, 0, 0, 0)));
  EXPECT_EQ(Members(app::ClockRecord(static_cast<double>(DayCount(1, 1, 1)))),
            Members(Record(1, 1, 1, 0, 0, 0, 0)));
}

} // namespace
