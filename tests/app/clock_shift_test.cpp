#include "app/clock_shift.h"
#include "rtl/errors.h"
#include "rtl/fpu.h"
#include "support/recording_services.h"
#include "support/system_time_records.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using records::Members;
using records::Record;
using testing::ElementsAre;
using namespace std::chrono_literals;

// The two fields and the two labels, logging every read and write into the services' own call
// log, so that one log holds the click's order.
class ShiftRig {
public:
  RecordingServices Services;
  TClockOffset Offset;
  bool MilliThrows = false;
  bool SecThrows = false;
  std::string OrgTime = "Lb_OrgTime";
  std::string DstTime = "Lb_DstTime";

  app::TShiftFields Fields() {
    return {[this] { return Read("Ky_Milli", Offset.Milli(), MilliThrows); },
            [this] { return Read("Ky_Sec", Offset.Sec(), SecThrows); },
            [this](const std::string& Text) { Write("Lb_OrgTime", OrgTime, Text); },
            [this](const std::string& Text) { Write("Lb_DstTime", DstTime, Text); }};
  }

  void Click(const TFormatSettings& Settings = {}) {
    app::ShiftClock(Services, Fields(), Settings);
  }

private:
  std::int64_t Read(const char* Name, std::int64_t Value, bool Throws) {
    Services.Log.push_back(std::string(Name) + ".Suji");
    if (Throws) throw EOverflow();
    return Value;
  }
  void Write(const char* Name, std::string& Caption, const std::string& Text) {
    Services.Log.push_back(Name);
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
  TClockOffset Offset;
  const char* OrgTime;
  const char* DstTime;
  SYSTEMTIME Target;
};

TEST_F(Click, ShowsBothTimesAndSetsTheClockToTheReadingPlusTheOffset) {
  const ShiftCase Cases[] = {
      {"no offset",
       Record(2024, 5, 6, 13, 45, 7, 123),
       {0s, 0ms},
       "2024/05/06 13:45:07:123",
       "2024/05/06 13:45:07:123",
       Record(2024, 5, 6, 13, 45, 7, 123)},
      {"carry into the new year",
       Record(2024, 12, 31, 23, 59, 59, 500),
       {1s, 0ms},
       "2024/12/31 23:59:59:500",
       "2025/01/01 00:00:00:500",
       Record(2025, 1, 1, 0, 0, 0, 500)},
      {"borrow into a leap day",
       Record(2024, 3, 1, 0, 0, 0, 200),
       {-1s, -300ms},
       "2024/03/01 00:00:00:200",
       "2024/02/29 23:59:58:900",
       Record(2024, 2, 29, 23, 59, 58, 900)},
      {"borrow into 28 February",
       Record(2023, 3, 1, 0, 0, 0, 0),
       {-1s, 0ms},
       "2023/03/01 00:00:00:000",
       "2023/02/28 23:59:59:000",
       Record(2023, 2, 28, 23, 59, 59, 0)},
      {"milliseconds carry into minutes",
       Record(2024, 7, 8, 12, 0, 59, 800),
       {99s, 999ms},
       "2024/07/08 12:00:59:800",
       "2024/07/08 12:02:39:799",
       Record(2024, 7, 8, 12, 2, 39, 799)},
      {"borrow across the year",
       Record(2024, 1, 1, 0, 1, 0, 0),
       {-99s, -999ms},
       "2024/01/01 00:01:00:000",
       "2023/12/31 23:59:20:001",
       Record(2023, 12, 31, 23, 59, 20, 1)},
      {"seven milliseconds",
       Record(2024, 1, 2, 3, 4, 5, 0),
       {0s, 7ms},
       "2024/01/02 03:04:05:000",
       "2024/01/02 03:04:05:007",
       Record(2024, 1, 2, 3, 4, 5, 7)},
      {"a large offset",
       Record(2024, 1, 1, 0, 0, 0, 0),
       {999s, 9999ms},
       "2024/01/01 00:00:00:000",
       "2024/01/01 00:16:48:999",
       Record(2024, 1, 1, 0, 16, 48, 999)},
  };
  for (const ShiftCase& C : Cases) {
    ShiftRig CaseRig;
    CaseRig.Services.Reading = C.Reading;
    CaseRig.Services.Reading.wDayOfWeek = 5; // ignored on the way in
    CaseRig.Offset = C.Offset;
    CaseRig.Click();
    EXPECT_EQ(CaseRig.OrgTime, C.OrgTime) << C.Name;
    EXPECT_EQ(CaseRig.DstTime, C.DstTime) << C.Name;
    ASSERT_EQ(CaseRig.Services.Offsets.size(), 1u) << C.Name;
    EXPECT_EQ(CaseRig.Services.Offsets[0], C.Offset.Sec() * 1000 + C.Offset.Milli()) << C.Name;
    // The clock after that shift shows the target.
    EXPECT_EQ(Members(CaseRig.Services.Set.at(0)), Members(C.Target)) << C.Name;
  }
}

// A zone whose offset from UTC is Before until the instant Change and After from then on.
std::function<std::optional<SYSTEMTIME>(std::int64_t)>
ZoneChanging(const SYSTEMTIME& ChangeUtc, std::int64_t BeforeMin, std::int64_t AfterMin) {
  const std::int64_t Change = SystemTimeToUnixMs(ChangeUtc);
  return [=](std::int64_t UnixMs) {
    return records::UtcRecord(UnixMs + (UnixMs < Change ? BeforeMin : AfterMin) * 60000);
  };
}

// The "after" label shows what the clock reads after the shift: the shift applied to the instant
// of the reading, shown in the zone's rules for the new instant, not the wall-clock arithmetic
// of the reading.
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
    TClockOffset Offset;
    const char* DstTime;
  } const Cases[] = {
      {"into the skipped hour",
       Spring,
       Record(2026, 3, 29, 1, 59, 59, 500),
       60,
       {0s, 750ms},
       "2026/03/29 03:00:00:250"},
      {"back over the skipped hour",
       Spring,
       Record(2026, 3, 29, 3, 0, 10),
       120,
       {-20s, 0ms},
       "2026/03/29 01:59:50:000"},
      {"into the repeated hour",
       Autumn,
       Record(2026, 10, 25, 2, 59, 59, 500),
       120,
       {1s, 0ms},
       "2026/10/25 02:00:00:500"},
      {"from the second pass back into the first",
       Autumn,
       Record(2026, 10, 25, 2, 0, 0, 200),
       60,
       {-1s, 0ms},
       "2026/10/25 02:59:59:200"},
      {"within the first pass",
       Autumn,
       Record(2026, 10, 25, 2, 30),
       120,
       {99s, 999ms},
       "2026/10/25 02:31:39:999"},
      {"within the second pass",
       Autumn,
       Record(2026, 10, 25, 2, 30),
       60,
       {-99s, -999ms},
       "2026/10/25 02:28:20:001"},
      {"half an hour back",
       LordHowe,
       Record(2026, 4, 5, 1, 59, 59),
       660,
       {2s, 0ms},
       "2026/04/05 01:30:01:000"},
      {"a zone without a change",
       Tokyo,
       Record(2025, 12, 31, 23, 59, 59, 500),
       540,
       {1s, 0ms},
       "2026/01/01 00:00:00:500"},
  };
  for (const auto& C : Cases) {
    ShiftRig CaseRig;
    CaseRig.Services.Zone = C.Zone;
    CaseRig.Services.Reading = C.Reading;
    CaseRig.Services.ReadingZoneMs = C.ReadingZoneMin * 60000;
    CaseRig.Offset = C.Offset;
    CaseRig.Click();
    EXPECT_EQ(CaseRig.DstTime, C.DstTime) << C.Name;
    ASSERT_EQ(CaseRig.Services.Offsets.size(), 1u) << C.Name;
    EXPECT_EQ(CaseRig.Services.Offsets[0], C.Offset.Sec() * 1000 + C.Offset.Milli()) << C.Name;
    // The label and the clock after the change agree.
    EXPECT_EQ(
        FormatDateTime(app::kDisplayPattern, SystemTimeToDateTime(CaseRig.Services.Set.at(0)), {}),
        C.DstTime)
        << C.Name;
  }
}

// Where the platform cannot tell the local time of the new instant, or the offset leaves 64
// bits, the label shows the wall-clock arithmetic as it always did.
TEST_F(Click, TheAfterLabelIsTheWallClockTargetWhereTheZoneCannotTell) {
  Rig.Services.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
  Rig.Offset = {1s, 0ms};
  Rig.Services.Zone = [](std::int64_t) { return std::optional<SYSTEMTIME>(); };
  Rig.Click();
  EXPECT_EQ(Rig.DstTime, "2024/05/06 13:45:08:123");

  // Seconds whose milliseconds leave 64 bits, made up for by the milliseconds: about 1 s.
  ShiftRig Huge;
  Huge.Services.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
  Huge.Offset = {std::chrono::seconds(INT64_MAX / 1000 + 1),
                 std::chrono::milliseconds(-9223372036854775000)};
  EXPECT_THROW(Huge.Click(), EIntOverflow);
  EXPECT_THAT(Huge.Services.Log, testing::Not(testing::Contains("LocalTimeAt")));
  EXPECT_NE(Huge.DstTime, "Lb_DstTime");
  EXPECT_TRUE(Huge.Services.Set.empty());
}

TEST_F(Click, ReadsTheClockOnceAndTheFieldsMillisecondsFirst) {
  Rig.Services.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
  Rig.Click();
  EXPECT_THAT(Rig.Services.Log,
              ElementsAre("GetLocalTime", "Lb_OrgTime", "Ky_Milli.Suji", "Ky_Sec.Suji",
                          "LocalTimeAt", "Lb_DstTime", "SetLocalTime"));
}

TEST_F(Click, OtherSeparatorsChangeOnlyTheLabels) {
  Rig.Services.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
  Rig.Offset = {1s, 0ms};
  Rig.Click({'.', '.'});
  EXPECT_EQ(Rig.OrgTime, "2024.05.06 13.45.07.123");
  EXPECT_EQ(Rig.DstTime, "2024.05.06 13.45.08.123");
  ASSERT_EQ(Rig.Services.Set.size(), 1u);
  EXPECT_EQ(Members(Rig.Services.Set[0]), Members(Record(2024, 5, 6, 13, 45, 8, 123)));
}

// A change that did not happen must never look like a success: the error leaves the click after
// both labels show their times, for the window's error report.
TEST_F(Click, ARefusedChangeIsReportedAfterBothLabels) {
  Rig.Services.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
  Rig.Offset = {0s, 5ms};
  Rig.Services.Refuse = true;
  EXPECT_THROW(Rig.Click(), EClockNotSet);
  EXPECT_EQ(Rig.OrgTime, "2024/05/06 13:45:07:123");
  EXPECT_EQ(Rig.DstTime, "2024/05/06 13:45:07:128");
  EXPECT_EQ(Rig.Services.Log.back(), "SetLocalTime");
}

// Seconds and milliseconds cannot change places, nor come as bare numbers.
static_assert(
    std::is_constructible_v<TClockOffset, std::chrono::seconds, std::chrono::milliseconds>);
static_assert(
    !std::is_constructible_v<TClockOffset, std::chrono::milliseconds, std::chrono::seconds>);
static_assert(!std::is_constructible_v<TClockOffset, std::int64_t, std::int64_t>);

TEST(ClockOffset, IsMilliPlusAThousandTimesSecAndRefusesToOverflow) {
  using std::chrono::milliseconds, std::chrono::seconds;
  struct {
    TClockOffset Offset;
    std::optional<std::int64_t> Ms; // nothing: beyond 64 bits
  } const Cases[] = {
      {{-99s, -999ms}, -99999},
      {{-1s, 999ms}, -1},
      {{7s, milliseconds(INT64_MAX - 7000)}, INT64_MAX},
      {{0s, milliseconds(INT64_MIN)}, INT64_MIN},
      {{seconds(INT64_MAX / 1000 + 1), 0ms}, std::nullopt},
      {{7s, milliseconds(INT64_MAX - 6999)}, std::nullopt},
      {{seconds(INT64_MIN / 1000), -808ms}, INT64_MIN},
      {{seconds(INT64_MIN / 1000), -809ms}, std::nullopt},
  };
  for (const auto& C : Cases) {
    const std::string Name =
        std::to_string(C.Offset.Sec()) + " s " + std::to_string(C.Offset.Milli()) + " ms";
    EXPECT_EQ(C.Offset.TryMilliseconds(), C.Ms) << Name;
    if (C.Ms)
      EXPECT_EQ(C.Offset.Milliseconds(), *C.Ms) << Name;
    else
      EXPECT_THROW(C.Offset.Milliseconds(), EIntOverflow) << Name;
  }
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
    CaseRig.Services.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
    CaseRig.MilliThrows = C.MilliThrows;
    CaseRig.SecThrows = C.SecThrows;
    EXPECT_THROW(CaseRig.Click(), EOverflow);
    EXPECT_EQ(CaseRig.Services.Log, C.Log);
    EXPECT_EQ(CaseRig.OrgTime, "2024/05/06 13:45:07:123");
    EXPECT_EQ(CaseRig.DstTime, "Lb_DstTime");
    EXPECT_TRUE(CaseRig.Services.Set.empty());
  }
}

// A target beyond the record's 16-bit year fails its range check after both labels are written.
TEST_F(Click, ATargetBeyondTheRecordEndsTheClickWithARangeError) {
  Rig.Services.Reading = Record(65535, 12, 31, 23, 59, 59, 0);
  Rig.Offset = {1s, 0ms};
  EXPECT_THROW(Rig.Click(), ERangeError);
  EXPECT_EQ(Rig.DstTime, "65536/01/01 00:00:00:000");
  EXPECT_TRUE(Rig.Services.Set.empty());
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
