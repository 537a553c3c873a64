#include "platform/system_services.h"
#include "platform/win32/precise_clock.h"
#include "rtl/errors.h"
#include "rtl/text.h"
#include "support/file_time_ticks.h"

#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <windows.h>

namespace {

// Seconds between a record and the C run-time's idea of the local time now.
double SecondsFromRuntimeClock(const SYSTEMTIME& Time) {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_s(&Local, &Now);
  std::tm Fields{};
  Fields.tm_year = Time.wYear - 1900;
  Fields.tm_mon = Time.wMonth - 1;
  Fields.tm_mday = Time.wDay;
  Fields.tm_hour = Time.wHour;
  Fields.tm_min = Time.wMinute;
  Fields.tm_sec = Time.wSecond;
  Fields.tm_isdst = Local.tm_isdst;
  return std::difftime(std::mktime(&Fields), std::mktime(&Local));
}

class Win32Clock : public testing::Test {
protected:
  std::unique_ptr<platform::TSystemServices> Services = platform::CreateSystemServices();
};

TEST_F(Win32Clock, ReadsTheLocalTimeWithItsMilliseconds) {
  const platform::TClockReading FirstReading = Services->GetLocalTime();
  const SYSTEMTIME First = FirstReading.Local;
  EXPECT_LE(std::abs(SecondsFromRuntimeClock(First)), 2.0);
  // The instant is the same read: the zone's local time of it is the reading itself.
  const std::optional<SYSTEMTIME> Again = Services->LocalTimeAt(FirstReading.UnixMs);
  ASSERT_TRUE(Again.has_value());
  EXPECT_EQ(FileTimeTicks(*Again), FileTimeTicks(First));
  Sleep(50);
  const SYSTEMTIME Second = Services->GetLocalTime().Local;
  // A reading cut to whole seconds would mostly show 0 or 1000.
  const std::int64_t Elapsed =
      (FileTimeTicks(Second) - FileTimeTicks(First)) / platform::win32::kTicksPerMs;
  EXPECT_GE(Elapsed, 40);
  EXPECT_LT(Elapsed, 1000);
  EXPECT_LT(Second.wMilliseconds, 1000);
}

// Wine answers a change of more than half a second with a refusal and never moves the host
// clock; these tests also run only without the right to set it.
TEST_F(Win32Clock, ReportsARefusedChangeAndLeavesTheClockAlone) {
  try {
    Services->SetLocalTime({3600000});
    ADD_FAILURE() << "a refused change must not pass for a success";
  } catch (const EClockNotSet& E) {
    // Our own text for the cause, with its code.
    EXPECT_EQ(SjisToUtf8(E.what()), "時刻を変更できませんでした。\n"
                                    "時刻を変更する特権がありません。管理者として実行してください。"
                                    " (エラー 1314)");
  }
  EXPECT_LE(std::abs(SecondsFromRuntimeClock(Services->GetLocalTime().Local)), 2.0);
}

TEST_F(Win32Clock, ReportsAnAcceptedChange) {
  // A change inside the half second that Wine accepts.
  EXPECT_NO_THROW(Services->SetLocalTime({0}));
  EXPECT_NO_THROW(Services->SetLocalTime({-400}));
}

TEST_F(Win32Clock, AShiftBeyondTheClockIsRefusedBeforeTheSystemIsAsked) {
  EXPECT_THROW(Services->SetLocalTime({INT64_MIN / 2}), EClockNotSet);
}

} // namespace
