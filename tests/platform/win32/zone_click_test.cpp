// The whole click with the Windows services' own time zone, which Wine takes from TZ: this
// program runs with TZ=Europe/Berlin. The reading is pinned to chosen instants, shown as the
// services show them; the change is recorded instead of made.
#include "app/clock_shift.h"
#include "platform/system_services.h"
#include "rtl/date_time.h"
#include "rtl/fpu.h"
#include "support/shift_click.h"
#include "support/system_time_records.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using records::Members;
using records::Record;

// Replaces the clock with a fixed instant but leaves the zone conversion to the real services, so
// the labels go through the same rules as in the program. A change of the clock ends up in Set and
// never reaches the system.
class PinnedReading : public platform::TSystemServices {
public:
  // Must be set before the click and lie within the range that the real services can convert,
  // because GetLocalTime throws on an instant without a local time.
  std::int64_t NowUnixMs = 0;
  std::vector<SYSTEMTIME> Set;

  platform::TClockReading GetLocalTime() override {
    return {FReal->LocalTimeAt(NowUnixMs).value(), NowUnixMs};
  }
  std::optional<SYSTEMTIME> LocalTimeAt(std::int64_t UnixMs) override {
    return FReal->LocalTimeAt(UnixMs);
  }
  // Keeps the target in the order of the calls, so the test can see both how often the clock was
  // set and to what.
  void SetLocalTime(const platform::TClockChange& Change) override { Set.push_back(Change.Target); }
  bool IsUserAnAdmin() override { return true; }
  std::string NoClockRightCause() override { return {}; }
  TFormatSettings ReadFormatSettings() override { return {}; }

private:
  std::unique_ptr<platform::TSystemServices> FReal = platform::CreateSystemServices();
};

TEST(Win32ClickInBerlin, TheAfterLabelShowsWhatTheClockReadsAcrossDaylightSaving) {
  InitFloatingPoint();
  TIME_ZONE_INFORMATION Zone{};
  ::GetTimeZoneInformation(&Zone);
  // Bias leaves out the extra daylight bias, so it is -60 in summer as well and the check doesn't
  // depend on the season.
  ASSERT_EQ(Zone.Bias, -60) << "the test runs with TZ=Europe/Berlin";
  struct {
    const char* Name;
    SYSTEMTIME ReadingUtc;
    std::int64_t Sec, Milli;
    const char* OrgTime;
    const char* DstTime;
    // The reading's local fields plus the offset, with no regard to a daylight change in between.
    // From 01:59:59.500, 750 ms lead to 02:00:00.250, a local time that is skipped that night,
    // while the label shows 03:00:00:250. Going back 20 s from 03:00:10 gives the target 02:59:50
    // but the label 01:59:50.
    SYSTEMTIME Target;
  } const Cases[] = {
      {"into the skipped hour", Record(2026, 3, 29, 0, 59, 59, 500), 0, 750,
       "2026/03/29 01:59:59:500", "2026/03/29 03:00:00:250", Record(2026, 3, 29, 2, 0, 0, 250)},
      {"back over the skipped hour", Record(2026, 3, 29, 1, 0, 10), -20, 0,
       "2026/03/29 03:00:10:000", "2026/03/29 01:59:50:000", Record(2026, 3, 29, 2, 59, 50)},
      {"into the repeated hour", Record(2026, 10, 25, 0, 59, 59, 500), 1, 0,
       "2026/10/25 02:59:59:500", "2026/10/25 02:00:00:500", Record(2026, 10, 25, 3, 0, 0, 500)},
      {"from the second pass back into the first", Record(2026, 10, 25, 1, 0, 0, 200), -1, 0,
       "2026/10/25 02:00:00:200", "2026/10/25 02:59:59:200", Record(2026, 10, 25, 1, 59, 59, 200)},
      {"within the second pass", Record(2026, 10, 25, 1, 30), 99, 999, "2026/10/25 02:30:00:000",
       "2026/10/25 02:31:39:999", Record(2026, 10, 25, 2, 31, 39, 999)},
      {"no change", Record(2026, 12, 31, 22, 59, 59, 500), 1, 0, "2026/12/31 23:59:59:500",
       "2027/01/01 00:00:00:500", Record(2027, 1, 1, 0, 0, 0, 500)},
  };
  for (const auto& C : Cases) {
    // A new object for each case, so Set starts empty and the size check below counts the calls of
    // this click alone.
    PinnedReading Services;
    Services.NowUnixMs = SystemTimeToUnixMs(C.ReadingUtc);
    const shift_click::TShownTimes Shown = shift_click::Click(Services, C.Sec, C.Milli);
    EXPECT_EQ(Shown.OrgTime, C.OrgTime) << C.Name;
    EXPECT_EQ(Shown.DstTime, C.DstTime) << C.Name;
    // Stops the test if the click made no change or several, and so guards the access to Set[0].
    ASSERT_EQ(Services.Set.size(), 1u) << C.Name;
    EXPECT_EQ(Members(Services.Set[0]), Members(C.Target)) << C.Name;
  }
}

} // namespace
