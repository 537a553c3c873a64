#include "app/clock_shift.h"

#include "rtl/checked.h"

#include <array>
#include <chrono>
#include <optional>

namespace app {

namespace {

// The local time the clock reads after the shift. The target is wall-clock arithmetic on the
// reading; across a change of the zone's offset (daylight saving) that time is wrong or does not
// exist, while the clock moves by exactly the offset. So where the offset at the shifted instant
// differs from the reading's, the zone's own local time of that instant is shown instead.
TDateTime ShownTarget(platform::TSystemServices& Services, const platform::TClockReading& Reading,
                      TDateTime Target, const TClockOffset& Offset) {
  const std::optional<std::int64_t> OffsetMs = Offset.TryMilliseconds();
  std::int64_t Instant = 0;
  if (!OffsetMs || AddOverflow(Reading.UnixMs, *OffsetMs, Instant)) return Target;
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

TClockOffset ReadOffset(const TShiftFields& Fields) {
  const std::chrono::milliseconds Milli(Fields.MilliSuji());
  const std::chrono::seconds Sec(Fields.SecSuji());
  return {Sec, Milli};
}

void ShiftClock(platform::TSystemServices& Services, const TShiftFields& Fields,
                const TFormatSettings& Settings) {
  const platform::TClockReading Reading = Services.GetLocalTime();
  const TDateTime Now = SystemTimeToDateTime(Reading.Local);
  Fields.SetOrgTime(FormatDateTime(kDisplayPattern, Now, Settings));
  const TClockOffset Offset = ReadOffset(Fields);
  const TDateTime Target = IncOffset(Now, Offset);
  Fields.SetDstTime(
      FormatDateTime(kDisplayPattern, ShownTarget(Services, Reading, Target, Offset), Settings));
  // The record is not passed on, but a target it cannot hold ends the click here.
  ClockRecord(Target);
  Services.SetLocalTime({Offset.Milliseconds()});
}

} // namespace app
