#include "app/clock_shift.h"
#include "platform/linux/linux_services.h"
#include "platform/linux/privileges.h"
#include "platform/posix/locale_separators.h"
#include "rtl/date_time.h"
#include "rtl/errors.h"
#include "rtl/text.h"
#include "support/shift_click.h"
#include "support/system_time_records.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::linux::TLinuxSystemServices;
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

  platform::linux::TClockFunctions Functions() {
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
platform::linux::THardwareClock NoHardwareClock() {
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
    TLinuxSystemServices Services(Clock.Functions());
    const platform::TClockReading Reading = Services.GetLocalTime();
    EXPECT_EQ(Members(Reading.Local), Members(C.Local)) << C.Zone;
    // The instant is the same read, cut to the same millisecond.
    EXPECT_EQ(Reading.UnixMs, C.Now.tv_sec * 1000 + C.Now.tv_nsec / 1000000) << C.Zone;
  }
}

// The local time of an instant follows the zone's rules for that instant: both passes through a
// repeated hour, the first moment after a skipped one, a half-hour change; nothing beyond the
// record's years.
TEST(LinuxClock, ShowsAnyInstantInTheZonesRulesForIt) {
  using records::Record;
  struct {
    const char* Zone;
    std::int64_t UnixMs;
    std::optional<SYSTEMTIME> Local;
  } const Cases[] = {
      {"Europe/Berlin", Utc(2026, 3, 29, 0, 59, 59) * 1000 + 999,
       Record(2026, 3, 29, 1, 59, 59, 999)},
      {"Europe/Berlin", Utc(2026, 3, 29, 1, 0, 0) * 1000, Record(2026, 3, 29, 3, 0, 0, 0)},
      {"Europe/Berlin", Utc(2026, 10, 25, 0, 30, 0) * 1000 + 1, Record(2026, 10, 25, 2, 30, 0, 1)},
      {"Europe/Berlin", Utc(2026, 10, 25, 1, 30, 0) * 1000 + 1, Record(2026, 10, 25, 2, 30, 0, 1)},
      {"Australia/Lord_Howe", Utc(2026, 4, 4, 14, 59, 59) * 1000, Record(2026, 4, 5, 1, 59, 59)},
      {"Australia/Lord_Howe", Utc(2026, 4, 4, 15, 0, 0) * 1000, Record(2026, 4, 5, 1, 30, 0)},
      {"Asia/Tokyo", -1, Record(1970, 1, 1, 8, 59, 59, 999)},
      {"UTC", Utc(65535, 12, 31, 23, 59, 59) * 1000 + 999, Record(65535, 12, 31, 23, 59, 59, 999)},
      {"UTC", Utc(65536, 1, 1, 0, 0, 0) * 1000, std::nullopt},
      {"Asia/Tokyo", INT64_MAX, std::nullopt},
  };
  for (const auto& C : Cases) {
    ScopedEnv Zone("TZ", C.Zone);
    const std::optional<SYSTEMTIME> Got = TLinuxSystemServices().LocalTimeAt(C.UnixMs);
    ASSERT_EQ(Got.has_value(), C.Local.has_value()) << C.Zone << " " << C.UnixMs;
    if (!Got) continue;
    std::vector<int> Want = Members(*C.Local), Have = Members(*Got);
    Want[2] = Have[2] = 0; // the day of the week is no concern here
    EXPECT_EQ(Have, Want) << C.Zone << " " << C.UnixMs;
  }
}

// A zone changed while the program runs shows in the next reading, as it does on Windows,
// although localtime_r alone would keep the zone it first saw.
TEST(LinuxClock, AChangeOfZoneShowsInTheNextReading) {
  ScopedEnv Zone("TZ", "UTC");
  FakeClock Clock;
  Clock.Now = {Utc(2024, 5, 6, 4, 45, 7), 0};
  TLinuxSystemServices Services(Clock.Functions(), NoHardwareClock());
  EXPECT_EQ(Services.GetLocalTime().Local.wHour, 4);
  setenv("TZ", "Asia/Tokyo", 1);
  EXPECT_EQ(Services.GetLocalTime().Local.wHour, 13);
  setenv("TZ", "Europe/Berlin", 1);
  EXPECT_EQ(Services.GetLocalTime().Local.wHour, 6);
}

// The whole click against the real services and a fake clock: the true clock must move by
// exactly the offset, also when the shift crosses a daylight-saving change or starts in an hour
// that the change makes ambiguous, which the shown local times must not disturb. The "after"
// label shows the local time the clock then reads.
TEST(LinuxClock, AShiftMovesTheTrueClockByExactlyItsOffsetAcrossDaylightSaving) {
  struct {
    const char* Name;
    const char* Zone;
    std::int64_t UtcMs;
    TClockOffset Offset;
    const char* OrgTime;
    const char* DstTime;
  } const Cases[] = {
      {"New York, into the skipped hour",
       "America/New_York",
       Utc(2024, 3, 10, 6, 59, 59) * 1000 + 500,
       {1s, 0ms},
       "2024/03/10 01:59:59:500",
       "2024/03/10 03:00:00:500"},
      {"New York, forward over the skipped hour",
       "America/New_York",
       Utc(2024, 3, 10, 6, 59, 30) * 1000,
       {99s, 999ms},
       "2024/03/10 01:59:30:000",
       "2024/03/10 03:01:09:999"},
      {"New York, back over the skipped hour",
       "America/New_York",
       Utc(2024, 3, 10, 7, 0, 10) * 1000,
       {-99s, 0ms},
       "2024/03/10 03:00:10:000",
       "2024/03/10 01:58:31:000"},
      {"New York, into the repeated hour",
       "America/New_York",
       Utc(2024, 11, 3, 5, 59, 59) * 1000 + 500,
       {1s, 0ms},
       "2024/11/03 01:59:59:500",
       "2024/11/03 01:00:00:500"},
      {"New York, first 01:30",
       "America/New_York",
       Utc(2024, 11, 3, 5, 30, 0) * 1000,
       {1s, 0ms},
       "2024/11/03 01:30:00:000",
       "2024/11/03 01:30:01:000"},
      {"New York, second 01:30",
       "America/New_York",
       Utc(2024, 11, 3, 6, 30, 0) * 1000,
       {1s, 0ms},
       "2024/11/03 01:30:00:000",
       "2024/11/03 01:30:01:000"},
      {"New York, back over the change",
       "America/New_York",
       Utc(2024, 11, 3, 6, 0, 30) * 1000,
       {-99s, -999ms},
       "2024/11/03 01:00:30:000",
       "2024/11/03 01:58:50:001"},
      {"Berlin, into the skipped hour",
       "Europe/Berlin",
       Utc(2024, 3, 31, 0, 59, 59) * 1000 + 900,
       {0s, 200ms},
       "2024/03/31 01:59:59:900",
       "2024/03/31 03:00:00:100"},
      {"Berlin, back over the skipped hour",
       "Europe/Berlin",
       Utc(2024, 3, 31, 1, 0, 30) * 1000,
       {-99s, 0ms},
       "2024/03/31 03:00:30:000",
       "2024/03/31 01:58:51:000"},
      {"Berlin, forward over the repeated hour",
       "Europe/Berlin",
       Utc(2024, 10, 27, 0, 59, 30) * 1000,
       {99s, 0ms},
       "2024/10/27 02:59:30:000",
       "2024/10/27 02:01:09:000"},
      {"Berlin, second 02:30",
       "Europe/Berlin",
       Utc(2024, 10, 27, 1, 30, 0) * 1000,
       {-1s, 0ms},
       "2024/10/27 02:30:00:000",
       "2024/10/27 02:29:59:000"},
      {"Berlin, first 02:30",
       "Europe/Berlin",
       Utc(2024, 10, 27, 0, 30, 0) * 1000,
       {0s, 1ms},
       "2024/10/27 02:30:00:000",
       "2024/10/27 02:30:00:001"},
      {"Lord Howe, half an hour back",
       "Australia/Lord_Howe",
       Utc(2024, 4, 6, 14, 59, 59) * 1000 + 500,
       {1s, 0ms},
       "2024/04/07 01:59:59:500",
       "2024/04/07 01:30:00:500"},
      {"Lord Howe, half an hour forward",
       "Australia/Lord_Howe",
       Utc(2024, 10, 5, 15, 29, 59) * 1000,
       {2s, 0ms},
       "2024/10/06 01:59:59:000",
       "2024/10/06 02:30:01:000"},
      {"Tokyo, no change",
       "Asia/Tokyo",
       Utc(2024, 12, 31, 14, 59, 59) * 1000 + 500,
       {0s, 750ms},
       "2024/12/31 23:59:59:500",
       "2025/01/01 00:00:00:250"},
  };
  for (const auto& C : Cases) {
    ScopedEnv Zone("TZ", C.Zone);
    FakeClock Clock;
    Clock.SetNowMs(C.UtcMs);
    TLinuxSystemServices Services(Clock.Functions(), NoHardwareClock());
    const shift_click::TShownTimes Shown = shift_click::Click(Services, C.Offset);
    EXPECT_EQ(Shown.OrgTime, C.OrgTime) << C.Name;
    EXPECT_EQ(Shown.DstTime, C.DstTime) << C.Name;
    ASSERT_EQ(Clock.Adjusted.size(), 1u) << C.Name;
    EXPECT_EQ(Clock.Adjusted[0].modes, unsigned(ADJ_SETOFFSET | ADJ_NANO)) << C.Name;
    EXPECT_EQ(OffsetNs(Clock.Adjusted[0]), (C.Offset.Sec() * 1000 + C.Offset.Milli()) * 1000000)
        << C.Name;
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
    const timex T = platform::linux::OffsetRecord(C.Ms);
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
    TLinuxSystemServices Services(Clock.Functions(), NoHardwareClock());
    try {
      Services.SetLocalTime({1000});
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
  TLinuxSystemServices Services(Clock.Functions(), NoHardwareClock());
  EXPECT_NO_THROW(Services.SetLocalTime({-1}));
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
    EXPECT_EQ(platform::linux::HardwareClockIsLocal(C.Text), C.Local)
        << testing::PrintToString(C.Text);

  ScopedEnv Zone("TZ", "Asia/Tokyo");
  const std::time_t Moment = Utc(2024, 12, 31, 15, 30, 5);
  const std::tm InUtc = platform::linux::HardwareClockTime(Moment, false);
  const std::tm InLocal = platform::linux::HardwareClockTime(Moment, true);
  EXPECT_EQ(std::vector<int>({InUtc.tm_year, InUtc.tm_mon, InUtc.tm_mday, InUtc.tm_hour,
                              InUtc.tm_min, InUtc.tm_sec}),
            std::vector<int>({124, 11, 31, 15, 30, 5}));
  EXPECT_EQ(std::vector<int>({InLocal.tm_year, InLocal.tm_mon, InLocal.tm_mday, InLocal.tm_hour}),
            std::vector<int>({125, 0, 1, 0}));
}

// A time service of the test's own.
// A time service of the test's own that records what it is asked, in order.
struct FakeTimeService : platform::linux::TTimeService {
  bool IsPresent = true;
  bool MayAsk = true;                // polkit's answer to the check at start
  std::string NoRight;               // the check's cause where it says no
  bool KeepsAuth = true;             // Authorise's result
  const char* Refusal = nullptr;     // Authorise throws EClockNotSet with this
  const char* ShiftError = nullptr;  // ShiftBy throws EClockNotSet with this
  const char* Unavailable = nullptr; // ShiftBy throws ETimeServiceUnavailable with this
  std::vector<std::string>* Calls = nullptr;

  bool Present() override {
    Calls->push_back("Present");
    return IsPresent;
  }
  platform::linux::TSetTimeRight MaySetTime() override { return {MayAsk, MayAsk ? "" : NoRight}; }
  bool Authorise() override {
    Calls->push_back("Authorise");
    if (Refusal) throw EClockNotSet(Refusal);
    return KeepsAuth;
  }
  void ShiftBy(std::int64_t OffsetUs, bool Authorised) override {
    Calls->push_back("ShiftBy " + std::to_string(OffsetUs) + (Authorised ? " authorised" : ""));
    if (Unavailable) throw platform::linux::ETimeServiceUnavailable(Unavailable);
    if (ShiftError) throw EClockNotSet(ShiftError);
  }
};

// Each Set finds its path afresh: the time service when it can answer, once polkit authorised
// the change (a process with the capability needs no polkit); the kernel when the service
// cannot answer and the process may set the clock itself; otherwise the box names the cause.
TEST(LinuxClock, EachSetTakesThePathThatCanChangeTheClock) {
  struct {
    const char* Name;
    bool Capability;
    bool Present;
    const char* Refusal;
    const char* Unavailable;
    std::vector<std::string> Calls;
    std::size_t KernelShifts;
    const char* Error; // part of the box's text, or none
  } const Cases[] = {
      {"polkit authorises",
       false,
       true,
       nullptr,
       nullptr,
       {"Present", "Authorise", "ShiftBy -1250000 authorised"},
       0,
       nullptr},
      {"with the capability polkit is not asked",
       true,
       true,
       nullptr,
       nullptr,
       {"Present", "ShiftBy -1250000 authorised"},
       0,
       nullptr},
      {"polkit refuses: nothing is sent",
       false,
       true,
       "refused",
       nullptr,
       {"Present", "Authorise"},
       0,
       "refused"},
      {"no service and no capability",
       false,
       false,
       nullptr,
       nullptr,
       {"Present"},
       0,
       "時刻サービス (org.freedesktop.timedate1) がありません"},
      {"no service, the capability: the kernel",
       true,
       false,
       nullptr,
       nullptr,
       {"Present"},
       1,
       nullptr},
      {"the service cannot start, the capability: the kernel",
       true,
       true,
       nullptr,
       "dead",
       {"Present", "ShiftBy -1250000 authorised"},
       1,
       nullptr},
      {"the service cannot start, no capability",
       false,
       true,
       nullptr,
       "dead",
       {"Present", "Authorise", "ShiftBy -1250000 authorised"},
       0,
       "dead"},
  };
  for (const auto& C : Cases) {
    FakeClock Clock;
    std::vector<std::string> Calls;
    auto Service = std::make_unique<FakeTimeService>();
    Service->IsPresent = C.Present;
    Service->Refusal = C.Refusal;
    Service->Unavailable = C.Unavailable;
    Service->Calls = &Calls;
    TLinuxSystemServices Services(Clock.Functions(), NoHardwareClock(), std::move(Service),
                                  [&] { return C.Capability; });
    std::string Error;
    try {
      Services.SetLocalTime({-1250});
    } catch (const EClockNotSet& E) {
      Error = SjisToUtf8(E.Message());
    }
    EXPECT_EQ(Calls, C.Calls) << C.Name;
    EXPECT_EQ(Clock.Adjusted.size(), C.KernelShifts) << C.Name;
    if (C.Error)
      EXPECT_NE(Error.find(C.Error), std::string::npos) << C.Name << ": " << Error;
    else
      EXPECT_EQ(Error, "") << C.Name;
  }
}

// A refusal that is not "the service cannot answer" reaches the click as it is, whatever the
// capability: the service may have been reached, so the kernel must not shift a second time.
TEST(LinuxClock, AServiceRefusalReachesTheClickAndTheKernelIsNotTried) {
  for (const bool Capability : {false, true}) {
    FakeClock Clock;
    std::vector<std::string> Calls;
    auto Service = std::make_unique<FakeTimeService>();
    Service->ShiftError = "refused by the test";
    Service->KeepsAuth = false;
    Service->Calls = &Calls;
    TLinuxSystemServices Services(Clock.Functions(), NoHardwareClock(), std::move(Service),
                                  [=] { return Capability; });
    EXPECT_THROW(Services.SetLocalTime({1}), EClockNotSet);
    EXPECT_EQ(Calls.back(), Capability ? "ShiftBy 1000 authorised" : "ShiftBy 1000");
    EXPECT_TRUE(Clock.Adjusted.empty());
  }
}

// The warning's cause is the one the last check found; a right found later leaves none behind.
TEST(LinuxRights, WithoutTheCapabilityPolkitDecidesAndNamesTheCause) {
  bool Capability = false;
  auto Service = std::make_unique<FakeTimeService>();
  FakeTimeService& Check = *Service;
  TLinuxSystemServices Services({}, NoHardwareClock(), std::move(Service),
                                [&] { return Capability; });
  struct {
    bool Capability, MayAsk;
    const char* Cause;
  } const Cases[] = {
      {false, false, "polkit says no"},
      {false, true, ""},
      {false, false, "no bus"},
      {true, false, ""},
  };
  for (const auto& C : Cases) {
    Capability = C.Capability;
    Check.MayAsk = C.MayAsk;
    Check.NoRight = C.Cause;
    EXPECT_EQ(Services.IsUserAnAdmin(), C.Capability || C.MayAsk) << C.Cause;
    EXPECT_EQ(Services.NoClockRightCause(), C.Cause);
  }

  TLinuxSystemServices Alone({}, NoHardwareClock(), nullptr, [] { return false; });
  EXPECT_FALSE(Alone.IsUserAnAdmin());
  EXPECT_EQ(Alone.NoClockRightCause(), platform::linux::NoTimeServiceCause());
  EXPECT_TRUE(
      TLinuxSystemServices({}, NoHardwareClock(), nullptr, [] { return true; }).IsUserAnAdmin());
}

// polkit's answer to the check without a prompt decides whether to ask the user: only when a
// password would help and polkit keeps what it proves, so that the service's check passes.
TEST(LinuxPolkit, TheFirstCheckDecidesWhetherToAsk) {
  using platform::linux::TPolkitStep;
  const std::string Keep = "polkit.retains_authorization_after_challenge";
  struct {
    platform::linux::TPolkitAnswer Answer;
    TPolkitStep Step;
  } const Cases[] = {
      {{true, false, {}}, TPolkitStep::Change},
      {{false, false, {}}, TPolkitStep::Refused},
      {{false, true, {{Keep, "1"}}}, TPolkitStep::AskUser},
      {{false, true, {}}, TPolkitStep::LeaveToService},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(platform::linux::StepAfterCheck(C.Answer), C.Step)
        << C.Answer.Authorized << C.Answer.Challenge << C.Answer.Details.size();
}

// What polkit 122 answers an interactive check that did not authorise, as observed with its
// text agent and the desktops' agents: a dismissal in the details (GTK agents), no agent as a
// challenge, a failed password as a plain no, which is also what the KDE and LXDE agents' Cancel
// gives: that text names both.
TEST(LinuxPolkit, AnUnauthorisedAnswerNamesItsCause) {
  struct {
    platform::linux::TPolkitAnswer Answer;
    const char* Cause;
  } const Cases[] = {
      {{false, false, {{"polkit.dismissed", "true"}}}, "認証が取り消されました。"},
      {{false, true, {{"polkit.retains_authorization_after_challenge", "1"}}},
       "パスワードを尋ねる認証エージェントが動いていません。"},
      {{false, false, {{"polkit.retains_authorization_after_challenge", "true"}}},
       "認証が取り消されたか、認証に失敗しました (パスワードが違うか、"},
      {{false, false, {{"polkit.dismissed", ""}}}, "認証が取り消されたか、認証に失敗しました"},
  };
  for (const auto& C : Cases) {
    const std::string Text = SjisToUtf8(platform::linux::NotAuthorisedText(C.Answer));
    EXPECT_EQ(Text.find(C.Cause), 0u) << Text;
  }
}

TEST(LinuxTimeService, ErrorRepliesNameTheirCause) {
  using platform::linux::TBusError;
  const std::string Denied = "org.freedesktop.DBus.Error.AccessDenied";
  const std::string NoReply = "org.freedesktop.DBus.Error.NoReply";
  struct {
    TBusError Error;
    bool AfterAuthorisation;
    const char* Text; // the whole text, or its first line and the detail after it
    bool Unavailable;
  } const Cases[] = {
      {{"org.freedesktop.timedate1.AutomaticTimeSyncEnabled", "why", false},
       true,
       "時刻の自動同期が有効なため、時刻サービスが変更を断りました。\n"
       "自動同期を一時停止するには: timedatectl set-ntp false",
       false},
      {{Denied, "Failed to set local time: Operation not permitted", false},
       true,
       "変更は許可されましたが、時刻サービスが時刻を変更できませんでした。\n"
       "時刻サービスのメッセージ:\n"
       "org.freedesktop.DBus.Error.AccessDenied: Failed to set local\n"
       "time: Operation not permitted",
       false},
      {{Denied, "Permission denied", false}, false, "時刻サービスが変更を断りました。", false},
      {{NoReply, "Message recipient disconnected from message bus without replying", true},
       true,
       "時刻サービスが要求の途中で終了しました。",
       false},
      {{NoReply, "Did not receive a reply.", false},
       true,
       "時刻サービスから時間内に答えがありませんでした。",
       false},
      {{NoReply, "Did not receive a reply.", false}, false, "時刻サービスから時間内に", false},
      // The service's own wait for polkit ran out, and it relays that: before an authorisation
      // that wait was the one for the password.
      {{NoReply, "Method call timed out", false, true},
       false,
       "時刻サービスはパスワードの入力を 25 秒まで待ちますが、その間に入力がありませんでした。\n"
       "認証のダイアログが残っていれば閉じ、",
       false},
      {{"org.freedesktop.DBus.Error.Timeout", "Connection timed out", false, true},
       false,
       "時刻サービスはパスワードの入力を 25 秒まで待ちますが",
       false},
      {{NoReply, "Method call timed out", false, true},
       true,
       "時刻サービスが polkit に確かめましたが、polkit から時間内に答えがありませんでした。\n"
       "もう一度「設定」を押してください。\norg.freedesktop.DBus.Error.NoReply: Method call",
       false},
      {{Denied, "Access denied", false, true},
       false,
       "時刻サービスが変更を断りました。認証が済まなかったか (取り消し、パスワードの誤り)、",
       false},
      {{"org.freedesktop.DBus.Error.ServiceUnknown", "why", true},
       false,
       "時刻サービス (systemd-timedated) を起動できませんでした。",
       true},
      {{"org.freedesktop.DBus.Error.Spawn.ChildExited", "why", true},
       true,
       "時刻サービス (systemd-timedated) を起動できませんでした。",
       true},
      {{"org.freedesktop.DBus.Error.Disconnected", "why", false},
       true,
       "システムバスに接続できません。",
       false},
      {{"System.Error.EIO", "why", false}, false, "時刻サービスがエラーを返しました。", false},
  };
  for (const auto& C : Cases) {
    const std::string Text =
        SjisToUtf8(platform::linux::TimeServiceErrorText(C.Error, C.AfterAuthorisation));
    EXPECT_EQ(Text.find(C.Text), 0u) << C.Error.Name << ": " << Text;
    EXPECT_EQ(platform::linux::IsServiceUnavailable(C.Error), C.Unavailable) << C.Error.Name;
  }
}

TEST(LinuxPolkit, ErrorRepliesNameTheirCause) {
  struct {
    platform::linux::TBusError Error;
    const char* Cause;
  } const Cases[] = {
      {{"org.freedesktop.DBus.Error.ServiceUnknown", "why", true},
       "polkit (権限を確かめるサービス) がシステムバスにありません。"},
      {{"org.freedesktop.DBus.Error.NoReply", "disconnected", true},
       "polkit が確認の途中で終了しました。"},
      {{"org.freedesktop.DBus.Error.NoReply", "timeout", false},
       "polkit から時間内に答えがありませんでした"},
      {{"org.freedesktop.PolicyKit1.Error.Failed", "why", false}, "polkit がエラーを返しました。"},
  };
  for (const auto& C : Cases) {
    const std::string Text = SjisToUtf8(platform::linux::PolkitErrorText(C.Error));
    EXPECT_EQ(Text.find(C.Cause), 0u) << Text;
  }
}

// A check at start that brought no answer: the warning's second line names what was in the way
// and a way out that keeps the window running as the user, in one line.
TEST(LinuxPolkit, ACheckWithoutAnswerNamesItsCauseInOneLine) {
  struct {
    platform::linux::TBusError Error;
    const char* Cause;
    const char* WayOut;
  } const Cases[] = {
      {{"org.freedesktop.DBus.Error.ServiceUnknown", "why", true},
       "polkit (権限を確かめるサービス) がシステムバスにありません。",
       "polkitd) をインストールして起動してください。"},
      {{"org.freedesktop.DBus.Error.NoReply", "disconnected", true},
       "polkit が確認の途中で終了しました。",
       "polkitd が動いているか確かめて"},
      {{"org.freedesktop.DBus.Error.NoReply", "timeout", false},
       "polkit から 5 秒以内に答えがありませんでした。",
       "polkitd が動いているか確かめて"},
      {{"org.freedesktop.DBus.Error.Disconnected", "gone", false},
       "システムバスに接続できません。",
       "システムバス (dbus) を起動してください。"},
      {{"org.freedesktop.PolicyKit1.Error.Failed", "line one\nline two", false},
       "polkit がエラーを返しました (org.freedesktop.PolicyKit1.Error.Failed)。",
       "管理者に polkit の設定を確かめてもらってください。"},
      {{std::string(300, 'x'), "", false}, "polkit がエラーを返しました (xxx", "…)。"},
  };
  for (const auto& C : Cases) {
    const std::string Text = SjisToUtf8(platform::linux::PolkitCheckFailedCause(C.Error));
    EXPECT_EQ(Text.find(C.Cause), 0u) << Text;
    EXPECT_NE(Text.find(C.WayOut), std::string::npos) << Text;
    EXPECT_EQ(Text.find('\n'), std::string::npos) << Text;
    EXPECT_EQ(Text.find("root"), std::string::npos) << Text;
    EXPECT_LT(Text.size(), 300u) << Text;
  }
}

// Whatever a service sends as its message, the box keeps to a few lines of a readable width,
// and markup stays text.
TEST(LinuxTimeService, TheServicesOwnTextIsCutAndWrapped) {
  const std::string Huge(1 << 20, 'x');
  const std::string Text =
      SjisToUtf8(platform::linux::TimeServiceErrorText({"org.example.Error", Huge, false}, true));
  std::size_t Lines = 1, Longest = 0, Line = 0;
  for (const char Ch : Text) {
    if (Ch == '\n') {
      ++Lines;
      Line = 0;
    } else {
      Longest = std::max(Longest, ++Line);
    }
  }
  EXPECT_LE(Lines, 12u) << Text;
  EXPECT_LE(Longest, 3u * 60u) << "bytes of one line";
  const std::string Html = SjisToUtf8(
      platform::linux::TimeServiceErrorText({"org.example.Error", "<b>x</b>", false}, true));
  EXPECT_NE(Html.find("org.example.Error: <b>x</b>"), std::string::npos) << Html;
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
    const TFormatSettings Got = platform::posix::SeparatorsFromFormats(C.DateFormat, C.TimeFormat);
    EXPECT_EQ(Got.DateSeparator, C.Date) << C.Name;
    EXPECT_EQ(Got.TimeSeparator, C.Time) << C.Name;
  }
}

TEST(LinuxSeparators, ReadFromTheUserLocaleLeavingTheProcessLocaleAlone) {
  const std::string Before = std::setlocale(LC_ALL, nullptr);
  for (const char* Locale : {"C", "C.UTF-8", "POSIX", "xx_XX.nonexistent"}) {
    ScopedEnv All("LC_ALL", Locale);
    const TFormatSettings Got = TLinuxSystemServices().ReadFormatSettings();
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
  EXPECT_EQ(TLinuxSystemServices().IsUserAnAdmin(), ((*Effective >> 25) & 1) != 0);
}

} // namespace
