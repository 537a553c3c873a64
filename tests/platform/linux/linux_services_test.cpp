#include "../../rtl/system_time_records.h"
#include "app/clock_shift.h"
#include "platform/linux/linux_services.h"

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::LinuxSystemServices;
using records::Members;
using records::Record;

// Sets TZ for one test and puts the old value back.
class ScopedEnv {
public:
  ScopedEnv(const char* Name, const char* Value) : FName(Name) {
    if (const char* Old = std::getenv(Name)) FOld = Old;
    setenv(Name, Value, 1);
    tzset();
  }
  ~ScopedEnv() {
    if (FOld)
      setenv(FName, FOld->c_str(), 1);
    else
      unsetenv(FName);
    tzset();
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  const char* FName;
  std::optional<std::string> FOld;
};

// A clock of the test's own: reads give Now, settings are recorded and never reach the kernel.
struct FakeClock {
  timespec Now{};
  int SetResult = 0;
  std::vector<timespec> Set;

  platform::ClockFunctions Functions() {
    return {[this](clockid_t, timespec* T) {
              *T = Now;
              return 0;
            },
            [this](clockid_t, const timespec* T) {
              Set.push_back(*T);
              return SetResult;
            }};
  }
  void SetNowMs(std::int64_t Ms) { Now = {Ms / 1000, static_cast<long>(Ms % 1000) * 1000000}; }
};

std::int64_t Ms(const timespec& T) { return T.tv_sec * 1000 + T.tv_nsec / 1000000; }

// Seconds since 1970 of a UTC date and time.
std::int64_t Utc(int Year, int Month, int Day, int Hour, int Minute, int Second) {
  return (DayCount(Year, Month, Day) - 25569) * 86400 + Hour * 3600 + Minute * 60 + Second;
}

TEST(LinuxClock, ReadsLocalTimeWithMillisecondsTruncated) {
  struct {
    const char* Zone;
    timespec Now;
    SYSTEMTIME Local; // wDayOfWeek: 0 is Sunday
  } const Cases[] = {
      {"UTC", {0, 0}, {1970, 1, 4, 1, 0, 0, 0, 0}},
      {"Asia/Tokyo", {Utc(2024, 5, 6, 4, 45, 7), 123999999}, {2024, 5, 1, 6, 13, 45, 7, 123}},
      {"America/New_York",
       {Utc(2024, 7, 1, 3, 59, 59), 999999999},
       {2024, 6, 0, 30, 23, 59, 59, 999}},
      {"Europe/Berlin", {Utc(2024, 12, 31, 23, 0, 0), 500000}, {2025, 1, 3, 1, 0, 0, 0, 0}},
  };
  for (const auto& C : Cases) {
    ScopedEnv Zone("TZ", C.Zone);
    FakeClock Clock;
    Clock.Now = C.Now;
    LinuxSystemServices Services(Clock.Functions());
    EXPECT_EQ(Members(Services.GetLocalTime()), Members(C.Local)) << C.Zone;
  }
}

// A zone changed while the program runs shows in the next reading and setting, as it does on
// Windows, although localtime_r alone would keep the zone it first saw.
TEST(LinuxClock, AChangeOfZoneShowsInTheNextReadingAndSetting) {
  ScopedEnv Zone("TZ", "UTC");
  FakeClock Clock;
  Clock.Now = {Utc(2024, 5, 6, 4, 45, 7), 0};
  LinuxSystemServices Services(Clock.Functions());
  EXPECT_EQ(Services.GetLocalTime().wHour, 4);
  setenv("TZ", "Asia/Tokyo", 1);
  EXPECT_EQ(Services.GetLocalTime().wHour, 13);
  setenv("TZ", "Europe/Berlin", 1);
  ASSERT_TRUE(Services.SetLocalTime(Record(2024, 5, 6, 6, 45, 7, 0)));
  EXPECT_EQ(Clock.Set.at(0).tv_sec, Utc(2024, 5, 6, 4, 45, 7));
}

// The whole click against the real conversions and a fake clock: the true clock must move by
// exactly the offset, also when the shift crosses a daylight-saving change or starts in an hour
// that the change makes ambiguous.
TEST(LinuxClock, AShiftMovesTheTrueClockByExactlyItsOffsetAcrossDaylightSaving) {
  struct {
    const char* Name;
    const char* Zone;
    std::int64_t UtcMs;
    std::int64_t Sec, Milli;
  } const Cases[] = {
      {"New York, into the skipped hour", "America/New_York",
       Utc(2024, 3, 10, 6, 59, 59) * 1000 + 500, 1, 0},
      {"New York, forward over the skipped hour", "America/New_York",
       Utc(2024, 3, 10, 6, 59, 30) * 1000, 99, 999},
      {"New York, back over the skipped hour", "America/New_York",
       Utc(2024, 3, 10, 7, 0, 10) * 1000, -99, 0},
      {"New York, into the repeated hour", "America/New_York",
       Utc(2024, 11, 3, 5, 59, 59) * 1000 + 500, 1, 0},
      {"New York, first 01:30", "America/New_York", Utc(2024, 11, 3, 5, 30, 0) * 1000, 1, 0},
      {"New York, second 01:30", "America/New_York", Utc(2024, 11, 3, 6, 30, 0) * 1000, 1, 0},
      {"New York, back over the change", "America/New_York", Utc(2024, 11, 3, 6, 0, 30) * 1000, -99,
       -999},
      {"Berlin, into the skipped hour", "Europe/Berlin", Utc(2024, 3, 31, 0, 59, 59) * 1000 + 900,
       0, 200},
      {"Berlin, back over the skipped hour", "Europe/Berlin", Utc(2024, 3, 31, 1, 0, 30) * 1000,
       -99, 0},
      {"Berlin, forward over the repeated hour", "Europe/Berlin",
       Utc(2024, 10, 27, 0, 59, 30) * 1000, 99, 0},
      {"Berlin, second 02:30", "Europe/Berlin", Utc(2024, 10, 27, 1, 30, 0) * 1000, -1, 0},
      {"Berlin, first 02:30", "Europe/Berlin", Utc(2024, 10, 27, 0, 30, 0) * 1000, 0, 1},
  };
  for (const auto& C : Cases) {
    ScopedEnv Zone("TZ", C.Zone);
    FakeClock Clock;
    Clock.SetNowMs(C.UtcMs);
    LinuxSystemServices Services(Clock.Functions());
    app::ShiftClock(Services,
                    {[&] { return C.Milli; }, [&] { return C.Sec; }, [](const std::string&) {},
                     [](const std::string&) {}},
                    {});
    ASSERT_EQ(Clock.Set.size(), 1u) << C.Name;
    EXPECT_EQ(Ms(Clock.Set[0]), C.UtcMs + C.Sec * 1000 + C.Milli) << C.Name;
    EXPECT_EQ(Clock.Set[0].tv_nsec % 1000000, 0) << C.Name;
  }
}

TEST(LinuxClock, SetReportsWhetherTheKernelTookTheTime) {
  ScopedEnv Zone("TZ", "UTC");
  FakeClock Clock;
  LinuxSystemServices Services(Clock.Functions());
  EXPECT_TRUE(Services.SetLocalTime(Record(2024, 2, 29, 23, 59, 59, 999)));
  Clock.SetResult = -1;
  EXPECT_FALSE(Services.SetLocalTime(Record(2024, 2, 29, 23, 59, 59, 999)));
  ASSERT_EQ(Clock.Set.size(), 2u);
  EXPECT_EQ(Clock.Set[0].tv_sec, Utc(2024, 2, 29, 23, 59, 59));
  EXPECT_EQ(Clock.Set[0].tv_nsec, 999000000);
}

TEST(LinuxClock, ARecordThatIsNoCalendarTimeIsRefusedWithoutTouchingTheClock) {
  ScopedEnv Zone("TZ", "UTC");
  const SYSTEMTIME Invalid[] = {
      Record(0, 1, 1, 0, 0, 0, 0),       Record(2024, 0, 1, 0, 0, 0, 0),
      Record(2024, 13, 1, 0, 0, 0, 0),   Record(2024, 1, 0, 0, 0, 0, 0),
      Record(2023, 2, 29, 0, 0, 0, 0),   Record(2100, 2, 29, 0, 0, 0, 0),
      Record(2024, 4, 31, 0, 0, 0, 0),   Record(2024, 1, 1, 24, 0, 0, 0),
      Record(2024, 1, 1, 0, 60, 0, 0),   Record(2024, 1, 1, 0, 0, 60, 0),
      Record(2024, 1, 1, 0, 0, 0, 1000),
  };
  for (const SYSTEMTIME& T : Invalid) {
    FakeClock Clock;
    LinuxSystemServices Services(Clock.Functions());
    EXPECT_FALSE(Services.SetLocalTime(T)) << testing::PrintToString(Members(T));
    EXPECT_TRUE(Clock.Set.empty()) << testing::PrintToString(Members(T));
  }
  EXPECT_TRUE(platform::IsValidSystemTime(Record(2000, 2, 29, 23, 59, 59, 999)));
  EXPECT_TRUE(platform::IsValidSystemTime(Record(1, 1, 1, 0, 0, 0, 0)));
}

TEST(LinuxSeparators, TakeTheOneCharacterBetweenTheFirstTwoConversions) {
  struct {
    const char* Name;
    const char* DateFormat;
    const char* TimeFormat;
    char Date, Time;
  } const Cases[] = {
      {"C", "%m/%d/%y", "%H:%M:%S", '/', ':'},
      {"Finnish", "%d.%m.%Y", "%H.%M.%S", '.', '.'},
      {"German", "%d.%m.%Y", "%T", '.', ':'},
      {"US English", "%m/%d/%Y", "%r", '/', ':'},
      {"Japanese, UTF-8", "%Y年%m月%d日", "%H時%M分%S秒", '/', ':'},
      {"Japanese, EUC-JP", "%Y\xC7\xAF%m\xB7\xEE%d\xC6\xFC", "%H\xBB\xFE%M\xCA\xAC%S\xC9\xC3", '/',
       ':'},
      {"a Latin-1 byte", "%d\xB7%m\xB7%Y", "%H\xB7%M", '/', ':'},
      {"flags, width and modifiers", "%-d-%_5m-%EY", "%OH|%OM", '-', '|'},
      {"two characters", "%Y--%m", "%H::%M", '/', ':'},
      {"nothing between", "%d%m%Y", "%H%M", '/', ':'},
      {"a literal percent sign", "%%%d %% %m", "%H%%%M", '/', '%'},
      {"a control character", "%d\t%m", "%H\n%M", '/', ':'},
      {"empty", "", "", '/', ':'},
      {"a trailing percent sign", "%d/%", "%H:%", '/', ':'},
  };
  for (const auto& C : Cases) {
    const TFormatSettings Got = platform::SeparatorsFromFormats(C.DateFormat, C.TimeFormat);
    EXPECT_EQ(Got.DateSeparator, C.Date) << C.Name;
    EXPECT_EQ(Got.TimeSeparator, C.Time) << C.Name;
  }
}

TEST(LinuxSeparators, ReadFromTheUserLocaleLeavingTheProcessLocaleAlone) {
  const std::string Before = std::setlocale(LC_ALL, nullptr);
  for (const char* Locale : {"C", "C.UTF-8", "POSIX", "xx_XX.nonexistent"}) {
    ScopedEnv All("LC_ALL", Locale);
    const TFormatSettings Got = LinuxSystemServices().ReadFormatSettings();
    EXPECT_EQ(Got.DateSeparator, '/') << Locale;
    EXPECT_EQ(Got.TimeSeparator, ':') << Locale;
  }
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), Before);
}

// The capability test agrees with what the kernel shows of this process.
TEST(LinuxRights, AdministratorMeansSysTimeInTheEffectiveSet) {
  std::ifstream Status("/proc/self/status");
  std::string Line;
  std::optional<unsigned long long> Effective;
  while (std::getline(Status, Line))
    if (Line.rfind("CapEff:", 0) == 0) Effective = std::stoull(Line.substr(7), nullptr, 16);
  ASSERT_TRUE(Effective);
  EXPECT_EQ(LinuxSystemServices().IsUserAnAdmin(), ((*Effective >> 25) & 1) != 0);
}

} // namespace
