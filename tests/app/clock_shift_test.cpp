#include "app/clock_shift.h"
#include "rtl/errors.h"
#include "rtl/fpu.h"
#include "support/system_time_records.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using records::Members;
using records::Record;
using testing::ElementsAre;

// The clock, the two fields and the two labels, recording every call in one log.
class ShiftRig : public platform::TSystemServices {
public:
  SYSTEMTIME Reading{};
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

  SYSTEMTIME GetLocalTime() override {
    Log.push_back("GetLocalTime");
    return Reading;
  }
  void SetLocalTime(const platform::TClockChange& Change) override {
    Log.push_back("SetLocalTime");
    Set.push_back(Change.Target);
    Offsets.push_back(Change.OffsetMs);
    if (!SetSucceeds) throw EClockNotSet("refused");
  }
  bool IsUserAnAdmin() override { return true; }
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

TEST_F(Click, ReadsTheClockOnceAndTheFieldsMillisecondsFirst) {
  Rig.Reading = Record(2024, 5, 6, 13, 45, 7, 123);
  Rig.Click();
  EXPECT_THAT(Rig.Log, ElementsAre("GetLocalTime", "Lb_OrgTime", "Ky_Milli.Suji", "Ky_Sec.Suji",
                                   "Lb_DstTime", "SetLocalTime"));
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
