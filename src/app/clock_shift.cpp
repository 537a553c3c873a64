#include "app/clock_shift.h"

#include "rtl/checked.h"

#include <array>
#include <optional>

namespace app {

namespace {

// The local time the clock reads after the shift. The target is wall-clock arithmetic on the
// reading; across a change of the zone's offset (daylight saving) that time is wrong or does not
// exist, while the clock moves by exactly the offset. So where the offset at the shifted instant
// differs from the reading's, the zone's own local time of that instant is shown instead.
TDateTime ShownTarget(platform::TSystemServices& Services, const platform::TClockReading& Reading,
                      TDateTime Target, std::int64_t Milli, std::int64_t Sec) {
  std::int64_t SecMs = 0, Offset = 0, Instant = 0;
  if (MulOverflow(Sec, std::int64_t{1000}, SecMs) || AddOverflow(Milli, SecMs, Offset) ||
      AddOverflow(Reading.UnixMs, Offset, Instant))
    return Target;
  const std::optional<SYSTEMTIME> After = Services.LocalTimeAt(Instant);
  if (!After) return Target;
  const std::int64_t ZoneBefore = SystemTimeToUnixMs(Reading.Local) - Reading.UnixMs;
  const std::int64_t ZoneAfter = SystemTimeToUnixMs(*After) - Instant;
  return ZoneAfter == ZoneBefore ? Target : SystemTimeToDateTime(*After);
}

} // namespace

SYSTEMTIME ClockRecord(TDateTime Target) {
  static constexpr std::array<const char*, 7> Patterns = {"yyyy", "mm", "dd", "hh",
                                                          "nn",   "ss", "zzz"};
  // The record's fields do not depend on the user's separators.
  const TFormatSettings Plain;
  std::array<int, Patterns.size()> Values{};
  for (std::size_t I = 0; I < Patterns.size(); ++I)
    Values[I] = StrToInt(FormatDateTime(Patterns[I], Target, Plain));

  SYSTEMTIME Record{};
  Record.wYear = RangeCheckedWord(Values[0]);
  Record.wMonth = RangeCheckedWord(Values[1]);
  Record.wDay = RangeCheckedWord(Values[2]);
  Record.wHour = RangeCheckedWord(Values[3]);
  Record.wMinute = RangeCheckedWord(Values[4]);
  Record.wSecond = RangeCheckedWord(Values[5]);
  Record.wMilliseconds = RangeCheckedWord(Values[6]);
  return Record;
}

std::int64_t OffsetMilliseconds(std::int64_t Milli, std::int64_t Sec) {
  return CheckedAdd(Milli, CheckedMul(Sec, std::int64_t{1000}));
}

void ShiftClock(platform::TSystemServices& Services, const TShiftFields& Fields,
                const TFormatSettings& Settings) {
  const platform::TClockReading Reading = Services.GetLocalTime();
  const TDateTime Now = SystemTimeToDateTime(Reading.Local);
  Fields.SetOrgTime(FormatDateTime(kDisplayPattern, Now, Settings));
  // Milliseconds first: the order of the reads is visible, since a read may rewrite its field.
  const std::int64_t Milli = Fields.MilliSuji();
  const std::int64_t Sec = Fields.SecSuji();
  const TDateTime Target = IncOffset(Now, Milli, Sec);
  Fields.SetDstTime(FormatDateTime(kDisplayPattern,
                                   ShownTarget(Services, Reading, Target, Milli, Sec), Settings));
  const SYSTEMTIME Record = ClockRecord(Target);
  Services.SetLocalTime({Record, OffsetMilliseconds(Milli, Sec)});
}

} // namespace app
