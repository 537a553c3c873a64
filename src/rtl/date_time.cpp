/*
 * Converts between clock records, day-count values and text. Dates pass through a whole number of
 * days: DaysFromCivil and CivilFromDays are inverses counted from 1970, and kUnixEpochDayCount
 * moves that count to the 1899 base of TDateTime. The fractional arithmetic is left to the
 * templates of date_time_arithmetic.h, run here with Extended, so InitFloatingPoint must have run
 * first where that is the x87 type. FormatDateTime takes its fields from DecodeDateTime, so a
 * label shows the same rounded milliseconds as the decoded fields.
 */
#include "rtl/date_time.h"

#include "rtl/date_time_arithmetic.h"
#include "rtl/errors.h"
#include "rtl/extended.h"

#include <algorithm>
#include <limits>

namespace {

using date_time_detail::kMsPerDay;

struct TCivilDate {
  std::int64_t Year;
  int Month;
  int Day;
};

// Floor division, so that days before the epoch fall into the right year.
constexpr std::int64_t FloorDiv(std::int64_t A, std::int64_t B) {
  // Division truncates toward zero, so a remainder with operands of unlike sign takes one off: -1
  // by 400 gives 0 - 1 = -1.
  return A / B - ((A % B != 0) && ((A < 0) != (B < 0)));
}

// Days since 1970-01-01 of a date, on 400-year cycles of years that begin on 1 March, which puts
// the leap day at the end of the year.
constexpr std::int64_t DaysFromCivil(std::int64_t Year, int Month, int Day) {
  const std::int64_t Y = Year - (Month <= 2);
  const std::int64_t Era = FloorDiv(Y, 400);
  const std::int64_t YearOfEra = Y - Era * 400;
  // The fraction gives the days before a month counted from March: for May, (153 * 2 + 2) / 5 =
  // 61, which is March's 31 plus April's 30.
  const std::int64_t DayOfYear = (153 * (Month > 2 ? Month - 3 : Month + 9) + 2) / 5 + Day - 1;
  const std::int64_t DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
  // 400 years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return Era * 146097 + DayOfEra - 719468;
}

constexpr TCivilDate CivilFromDays(std::int64_t Days) {
  const std::int64_t Z = Days + 719468;
  const std::int64_t Era = FloorDiv(Z, 146097);
  const std::int64_t DayOfEra = Z - Era * 146097;
  // The corrections take out the leap days before dividing by 365. On the last day of a cycle,
  // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
  const std::int64_t YearOfEra =
      (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
  const std::int64_t DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  const std::int64_t MonthFromMarch = (5 * DayOfYear + 2) / 153;
  const int Day = static_cast<int>(DayOfYear - (153 * MonthFromMarch + 2) / 5 + 1);
  const int Month = static_cast<int>(MonthFromMarch < 10 ? MonthFromMarch + 3 : MonthFromMarch - 9);
  // January and February belong to the March-based year before, so they get the year back.
  return {YearOfEra + Era * 400 + (Month <= 2), Month, Day};
}

char AsciiLower(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

bool IsAsciiLetter(char C) {
  const char L = AsciiLower(C);
  return L >= 'a' && L <= 'z';
}

// The sign is not counted in Width: -5 at width 4 gives "-0005".
void AppendPadded(std::string& Out, std::int64_t Value, std::size_t Width) {
  if (Value < 0) Out += '-';
  // Negating through unsigned keeps the most negative value defined.
  const std::uint64_t Magnitude =
      Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
  const std::string Digits = std::to_string(Magnitude);
  if (Digits.size() < Width) Out.append(Width - Digits.size(), '0');
  Out += Digits;
}

} // namespace

std::int64_t DayCount(std::int64_t Year, int Month, int Day) {
  return DaysFromCivil(Year, Month, Day) + kUnixEpochDayCount;
}

std::int64_t SystemTimeToUnixMs(const SYSTEMTIME& Time) {
  return DaysFromCivil(Time.wYear, Time.wMonth, Time.wDay) * kMsPerDay + Time.wHour * 3600000LL +
         Time.wMinute * 60000LL + Time.wSecond * 1000LL + Time.wMilliseconds;
}

TDateTime SystemTimeToDateTime(const SYSTEMTIME& Time) {
  return SystemTimeToDateTimeIn<Extended>(Time);
}

TDateTime IncOffset(TDateTime Now, const TClockOffset& Offset) {
  return IncOffsetIn<Extended>(Now, Offset);
}

TDateTimeFields DecodeDateTime(TDateTime Value) {
  // Rounding comes before the split, so a carry reaches every field: 23:59:59.9996 becomes
  // 00:00:00.000 of the next day.
  const std::int64_t T = MillisecondsIn<Extended>(Value);

  // Flooring keeps MsOfDay within 0..86399999 for negative values too: -0.25 is day -1 at 18:00.
  const std::int64_t Days = FloorDiv(T, kMsPerDay);
  const auto MsOfDay = static_cast<int>(T - Days * kMsPerDay);
  const TCivilDate Date = CivilFromDays(Days - kUnixEpochDayCount);
  const int MinuteOfDay = MsOfDay / 60000;
  const int MsOfMinute = MsOfDay % 60000;
  return {Date.Year,        Date.Month,        Date.Day,         MinuteOfDay / 60,
          MinuteOfDay % 60, MsOfMinute / 1000, MsOfMinute % 1000};
}

std::string FormatDateTime(std::string_view Format, TDateTime Value,
                           const TFormatSettings& Settings) {
  const TDateTimeFields F = DecodeDateTime(Value);
  std::string Out;
  bool AfterHour = false;
  for (std::size_t I = 0; I < Format.size();) {
    const char C = Format[I];
    if (!IsAsciiLetter(C)) {
      Out += C == '/' ? Settings.DateSeparator : C == ':' ? Settings.TimeSeparator : C;
      ++I;
      continue;
    }
    const char Letter = AsciiLower(C);
    std::size_t Run = 1;
    while (I + Run < Format.size() && AsciiLower(Format[I + Run]) == Letter) ++Run;
    switch (Letter) {
    case 'y': AppendPadded(Out, F.Year, Run); break;
    case 'm': AppendPadded(Out, AfterHour ? F.Minute : F.Month, Run); break;
    case 'd': AppendPadded(Out, F.Day, Run); break;
    case 'h': AppendPadded(Out, F.Hour, Run); break;
    case 'n': AppendPadded(Out, F.Minute, Run); break;
    case 's': AppendPadded(Out, F.Second, Run); break;
    case 'z': AppendPadded(Out, F.Milliseconds, Run); break;
    default: Out.append(Format.substr(I, Run)); break;
    }
    // Separators skip this line, so the "mm" of "hh:mm" still means minutes; any other letter run
    // in between makes it the month again.
    AfterHour = Letter == 'h';
    I += Run;
  }
  return Out;
}

int StrToInt(std::string_view Text) {
  std::size_t I = 0;
  const bool Negative = !Text.empty() && Text[0] == '-';
  if (!Text.empty() && (Text[0] == '-' || Text[0] == '+')) ++I;
  // Empty text and a lone sign end here.
  if (I == Text.size()) throw EConvertError::InvalidInteger(Text);
  // One past the largest magnitude, so that the loop cannot overflow.
  constexpr std::int64_t Limit = std::int64_t{std::numeric_limits<int>::max()} + 2;
  std::int64_t Magnitude = 0;
  for (; I < Text.size(); ++I) {
    if (Text[I] < '0' || Text[I] > '9') throw EConvertError::InvalidInteger(Text);
    // Once clamped to 2147483649 the value stays out of range with either sign, while -2147483648
    // still passes.
    Magnitude = std::min(Magnitude * 10 + (Text[I] - '0'), Limit);
  }
  const std::int64_t Value = Negative ? -Magnitude : Magnitude;
  if (Value < std::numeric_limits<int>::min() || Value > std::numeric_limits<int>::max())
    throw EConvertError::InvalidInteger(Text);
  return static_cast<int>(Value);
}

std::uint16_t RangeCheckedWord(int Value) {
  if (Value < 0 || Value > 0xFFFF) throw ERangeError();
  return static_cast<std::uint16_t>(Value);
}
