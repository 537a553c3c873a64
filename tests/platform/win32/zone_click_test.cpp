// The whole click with the Windows services' own time zone, which Wine takes from TZ: this
// program runs with TZ=Europe/Berlin. The reading is pinned to chosen instants, shown as the
// services show them; the change is recorded instead of made.
#include "app/clock_shift.h"
#include "platform/system_services.h"
#include "rtl/date_time.h"
#include "rtl/fpu.h"
#include "support/recording_services.h"
#include "support/shift_click.h"
#include "support/system_time_records.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using namespace std::chrono_literals;
using records::Record;

TEST(Win32ClickInBerlin, TheAfterLabelShowsWhatTheClockReadsAcrossDaylightSaving) {
  InitFloatingPoint();
  TIME_ZONE_INFORMATION Zone{};
  ::GetTimeZoneInformation(&Zone);
  ASSERT_EQ(Zone.Bias, -60) << "the test runs with TZ=Europe/Berlin";
  struct {
    const char* Name;
    SYSTEMTIME ReadingUtc;
    TClockOffset Offset;
    const char* OrgTime;
    const char* DstTime;
  } const Cases[] = {
      {"into the skipped hour",
       Record(2026, 3, 29, 0, 59, 59, 500),
       {0s, 750ms},
       "2026/03/29 01:59:59:500",
       "2026/03/29 03:00:00:250"},
      {"back over the skipped hour",
       Record(2026, 3, 29, 1, 0, 10),
       {-20s, 0ms},
       "2026/03/29 03:00:10:000",
       "2026/03/29 01:59:50:000"},
      {"into the repeated hour",
       Record(2026, 10, 25, 0, 59, 59, 500),
       {1s, 0ms},
       "2026/10/25 02:59:59:500",
       "2026/10/25 02:00:00:500"},
      {"from the second pass back into the first",
       Record(2026, 10, 25, 1, 0, 0, 200),
       {-1s, 0ms},
       "2026/10/25 02:00:00:200",
       "2026/10/25 02:59:59:200"},
      {"within the second pass",
       Record(2026, 10, 25, 1, 30),
       {99s, 999ms},
       "2026/10/25 02:30:00:000",
       "2026/10/25 02:31:39:999"},
      {"no change",
       Record(2026, 12, 31, 22, 59, 59, 500),
       {1s, 0ms},
       "2026/12/31 23:59:59:500",
       "2027/01/01 00:00:00:500"},
  };
  const std::unique_ptr<platform::TSystemServices> Real = platform::CreateSystemServices();
  for (const auto& C : Cases) {
    RecordingServices Services;
    Services.Zone = [&Real](std::int64_t UnixMs) { return Real->LocalTimeAt(UnixMs); };
    Services.ReadAt(SystemTimeToUnixMs(C.ReadingUtc));
    const shift_click::TShownTimes Shown = shift_click::Click(Services, C.Offset);
    EXPECT_EQ(Shown.OrgTime, C.OrgTime) << C.Name;
    EXPECT_EQ(Shown.DstTime, C.DstTime) << C.Name;
    ASSERT_EQ(Services.Offsets.size(), 1u) << C.Name;
    EXPECT_EQ(Services.Offsets[0], C.Offset.Sec() * 1000 + C.Offset.Milli()) << C.Name;
    // The clock after the change reads what the label shows.
    EXPECT_EQ(FormatDateTime(app::kDisplayPattern, SystemTimeToDateTime(Services.Set.at(0)), {}),
              C.DstTime)
        << C.Name;
  }
}

} // namespace
