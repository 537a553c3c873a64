#include "app/clock_shift.h"
#include "platform/linux/linux_services.h"
#include "platform/linux/privileges.h"
#include "rtl/date_time.h"
#include "rtl/errors.h"
#include "rtl/text.h"
#include "support/system_time_records.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::LinuxSystemServices;
using records::Members;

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

// A clock of the test's own: reads give Now, changes are recorded and never reach the kernel.
struct FakeClock {
  timespec Now{};
  int AdjustResult = 0;
  int AdjustErrno = 0;
  std::vector<timex> Adjusted;

  platform::ClockFunctions Functions() {
    return {[this](clockid_t, timespec* T) {
              *T = Now;
              return 0;
            },
            [this](clockid_t, timex* T) {
              Adjusted.push_back(*T);
              errno = AdjustErrno;
              return AdjustResult;
            }};
  }
  void SetNowMs(std::int64_t Ms) { Now = {Ms / 1000, static_cast<long>(Ms % 1000) * 1000000}; }
};

// Neither a device nor a file of the real system: tests never reach the hardware clock.
platform::HardwareClock NoHardwareClock() {
  return {"/nonexistent/clockshift-test-rtc", "/nonexistent/clockshift-test-adjtime"};
}

// The shift an offset record asks for, in nanoseconds.
std::int64_t OffsetNs(const timex& T) {
  return static_cast<std::int64_t>(T.time.tv_sec) * 1000000000 + T.time.tv_usec;
}

// Seconds since 1970 of a UTC date and time.
std::int64_t Utc(int Year, int Month, int Day, int Hour, int Minute, int Second) {
  return (DayCount(Year, Month, Day) - kUnixEpochDayCount) * 86400 + Hour * 3600 + Minute * 60 +
         Second;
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

// A zone changed while the program runs shows in the next reading, as it does on Windows,
// although localtime_r alone would keep the zone it first saw.
TEST(LinuxClock, AChangeOfZoneShowsInTheNextReading) {
  ScopedEnv Zone("TZ", "UTC");
  FakeClock Clock;
  Clock.Now = {Utc(2024, 5, 6, 4, 45, 7), 0};
  LinuxSystemServices Services(Clock.Functions(), NoHardwareClock());
  EXPECT_EQ(Services.GetLocalTime().wHour, 4);
  setenv("TZ", "Asia/Tokyo", 1);
  EXPECT_EQ(Services.GetLocalTime().wHour, 13);
  setenv("TZ", "Europe/Berlin", 1);
  EXPECT_EQ(Services.GetLocalTime().wHour, 6);
}

// The whole click against the real services and a fake clock: the true clock must move by
// exactly the offset, also when the shift crosses a daylight-saving change or starts in an hour
// that the change makes ambiguous, which the shown local times must not disturb.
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
    LinuxSystemServices Services(Clock.Functions(), NoHardwareClock());
    app::ShiftClock(Services,
                    {[&] { return C.Milli; }, [&] { return C.Sec; }, [](const std::string&) {},
                     [](const std::string&) {}},
                    {});
    ASSERT_EQ(Clock.Adjusted.size(), 1u) << C.Name;
    EXPECT_EQ(Clock.Adjusted[0].modes, unsigned(ADJ_SETOFFSET | ADJ_NANO)) << C.Name;
    EXPECT_EQ(OffsetNs(Clock.Adjusted[0]), (C.Sec * 1000 + C.Milli) * 1000000) << C.Name;
  }
}

// The kernel takes only a normalised offset: nanoseconds in 0..999999999, the seconds below.
TEST(LinuxClock, OffsetRecordsAreNormalised) {
  struct {
    std::int64_t Ms;
    time_t Sec;
    long Ns;
  } const Cases[] = {
      {0, 0, 0},
      {1, 0, 1000000},
      {-1, -1, 999000000},
      {750, 0, 750000000},
      {-1000, -1, 0},
      {-99999, -100, 1000000},
      {99999, 99, 999000000},
      {-9999999999999, -10000000000, 1000000},
  };
  for (const auto& C : Cases) {
    const timex T = platform::OffsetRecord(C.Ms);
    EXPECT_EQ(T.modes, unsigned(ADJ_SETOFFSET | ADJ_NANO)) << C.Ms;
    EXPECT_EQ(T.time.tv_sec, C.Sec) << C.Ms;
    EXPECT_EQ(T.time.tv_usec, C.Ns) << C.Ms;
  }
}

TEST(LinuxClock, AKernelRefusalIsReportedWithItsCause) {
  struct {
    int Errno;
    const char* Cause;
  } const Cases[] = {
      {EPERM, "このプロセスには時刻を変更する権限がありません (EPERM)。"},
      {EINVAL, "カーネルがこの時刻を受け付けませんでした (EINVAL)。"},
      {ENODEV, "カーネルのエラー: No such device (errno 19)"},
  };
  for (const auto& C : Cases) {
    FakeClock Clock;
    Clock.AdjustResult = -1;
    Clock.AdjustErrno = C.Errno;
    LinuxSystemServices Services(Clock.Functions(), NoHardwareClock());
    try {
      Services.SetLocalTime({{}, 1000});
      ADD_FAILURE() << "no error for errno " << C.Errno;
    } catch (const EClockNotSet& E) {
      EXPECT_EQ(SjisToUtf8(E.what()), std::string("時刻を変更できませんでした。\n") + C.Cause);
    }
  }
}

// A hardware clock that cannot be written (here: none at all) does not undo a shift that the
// kernel made.
TEST(LinuxClock, AShiftStandsWhenTheHardwareClockCannotBeWritten) {
  FakeClock Clock;
  LinuxSystemServices Services(Clock.Functions(), NoHardwareClock());
  EXPECT_NO_THROW(Services.SetLocalTime({{}, -1}));
  EXPECT_EQ(Clock.Adjusted.size(), 1u);
}

TEST(LinuxHardwareClock, KeepsUtcUnlessTheThirdLineOfAdjtimeSaysLocal) {
  struct {
    const char* Text;
    bool Local;
  } const Cases[] = {
      {"0.0 0 0.0\n0\nLOCAL\n", true},
      {"0.0 0 0.0\n0\nLOCAL", true},
      {"0.0 0 0.0\n0\nUTC\n", false},
      {"", false},
      {"LOCAL\n", false},
      {"0.0 0 0.0\n0\nlocal\n", false},
      {"0.0 0 0.0\n0\nLOCAL \n", false},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(platform::HardwareClockIsLocal(C.Text), C.Local) << testing::PrintToString(C.Text);

  ScopedEnv Zone("TZ", "Asia/Tokyo");
  const std::time_t Moment = Utc(2024, 12, 31, 15, 30, 5);
  const std::tm InUtc = platform::HardwareClockTime(Moment, false);
  const std::tm InLocal = platform::HardwareClockTime(Moment, true);
  EXPECT_EQ(std::vector<int>({InUtc.tm_year, InUtc.tm_mon, InUtc.tm_mday, InUtc.tm_hour,
                              InUtc.tm_min, InUtc.tm_sec}),
            std::vector<int>({124, 11, 31, 15, 30, 5}));
  EXPECT_EQ(std::vector<int>({InLocal.tm_year, InLocal.tm_mon, InLocal.tm_mday, InLocal.tm_hour}),
            std::vector<int>({125, 0, 1, 0}));
}

// A time service of the test's own.
struct FakeTimeService : platform::TimeService {
  bool IsPresent = true;
  bool Authorised = true;
  std::vector<std::int64_t>* Shifts = nullptr;
  bool Present() override { return IsPresent; }
  bool MaySetTime() override { return Authorised; }
  void ShiftBy(std::int64_t OffsetUs) override {
    Shifts->push_back(OffsetUs);
    if (!Authorised) throw EClockNotSet("refused by the test");
  }
};

// The time service, when it is on the bus, takes the offset in microseconds and the kernel is
// not asked; without it the kernel takes it.
TEST(LinuxClock, TheChangeGoesToTheTimeServiceWhenItIsOnTheBus) {
  struct {
    const char* Name;
    bool Present;
    std::vector<std::int64_t> ServiceShifts;
    std::size_t KernelShifts;
  } const Cases[] = {
      {"service on the bus", true, {-1250000}, 0},
      {"no service", false, {}, 1},
  };
  for (const auto& C : Cases) {
    FakeClock Clock;
    std::vector<std::int64_t> Shifts;
    auto Service = std::make_unique<FakeTimeService>();
    Service->IsPresent = C.Present;
    Service->Shifts = &Shifts;
    LinuxSystemServices Services(Clock.Functions(), NoHardwareClock(), std::move(Service));
    Services.SetLocalTime({{}, -1250});
    EXPECT_EQ(Shifts, C.ServiceShifts) << C.Name;
    EXPECT_EQ(Clock.Adjusted.size(), C.KernelShifts) << C.Name;
  }
}

TEST(LinuxClock, AServiceRefusalReachesTheClickAndTheKernelIsNotTried) {
  FakeClock Clock;
  std::vector<std::int64_t> Shifts;
  auto Service = std::make_unique<FakeTimeService>();
  Service->Authorised = false;
  Service->Shifts = &Shifts;
  LinuxSystemServices Services(Clock.Functions(), NoHardwareClock(), std::move(Service));
  EXPECT_THROW(Services.SetLocalTime({{}, 1}), EClockNotSet);
  EXPECT_EQ(Shifts, std::vector<std::int64_t>{1000});
  EXPECT_TRUE(Clock.Adjusted.empty());
}

// Inside the capability drop the right comes only from polkit's answer.
TEST(LinuxRights, WithoutTheCapabilityPolkitDecides) {
  if (platform::HasSysTimeCapability()) GTEST_SKIP() << "runs only without CAP_SYS_TIME";
  for (const bool Authorised : {true, false}) {
    auto Service = std::make_unique<FakeTimeService>();
    Service->Authorised = Authorised;
    LinuxSystemServices Services({}, NoHardwareClock(), std::move(Service));
    EXPECT_EQ(Services.IsUserAnAdmin(), Authorised);
  }
  EXPECT_FALSE(LinuxSystemServices({}, NoHardwareClock()).IsUserAnAdmin());
}

TEST(LinuxTimeService, ErrorRepliesNameTheirCause) {
  struct {
    const char* Name;
    const char* Text;
  } const Cases[] = {
      {"org.freedesktop.timedate1.AutomaticTimeSyncEnabled",
       "時刻の自動同期が有効なため、時刻サービスが変更を断りました。\n"
       "自動同期を一時停止するには: timedatectl set-ntp false"},
      {"org.freedesktop.DBus.Error.AccessDenied",
       "時刻サービスが変更を断りました (許可がないか、認証が断られたか取り消されました)。\n"
       "org.freedesktop.DBus.Error.AccessDenied: why"},
      {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
       "時刻サービスが変更を断りました (許可がないか、認証が断られたか取り消されました)。\n"
       "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired: why"},
      {"org.freedesktop.DBus.Error.NoReply",
       "時刻サービスから時間内に応答がありませんでした。\norg.freedesktop.DBus.Error.NoReply: why"},
      {"org.freedesktop.DBus.Error.ServiceUnknown",
       "時刻サービスに接続できませんでした。\norg.freedesktop.DBus.Error.ServiceUnknown: why"},
      {"System.Error.EPERM", "時刻サービスのエラー: System.Error.EPERM: why"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(SjisToUtf8(platform::TimeServiceErrorText(C.Name, "why")), C.Text) << C.Name;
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
