#pragma once

#include "rtl/clock_offset.h"
#include "rtl/system_time.h"

#include <cstdint>
#include <string>
#include <string_view>

// Local wall-clock time as days since 1899-12-30 00:00; the fraction is the time of day.
using TDateTime = double;

// The user's date and time separators, which the labels' patterns use for "/" and ":".
struct TFormatSettings {
  char DateSeparator = '/';
  char TimeSeparator = ':';
};

// The calendar fields of a date-time value, from its one rounding to whole milliseconds.
struct TDateTimeFields {
  std::int64_t Year; // proleptic Gregorian; 0 and below before 0001-01-01
  int Month;
  int Day;
  int Hour;
  int Minute;
  int Second;
  int Milliseconds;

  bool operator==(const TDateTimeFields&) const = default;
};

// The value of a clock record; wDayOfWeek is ignored.
TDateTime SystemTimeToDateTime(const SYSTEMTIME& Time);

// Now plus the offset's milliseconds and then its seconds, as fractions of a day in extended
// precision, rounded to a double once at the end.
TDateTime IncOffset(TDateTime Now, const TClockOffset& Offset);

// Throws EInvalidOp for a value whose millisecond count lies outside the signed 64-bit range.
TDateTimeFields DecodeDateTime(TDateTime Value);

// Letters are case-blind and a run of one letter is one element: y, m, d, h, n, s, z give their
// field zero-padded to the run's length ("m" after an "h" element means minutes); "/" and ":"
// give the separators; everything else is copied.
std::string FormatDateTime(std::string_view Format, TDateTime Value,
                           const TFormatSettings& Settings);

// An optional sign and decimal digits within the 32-bit range; anything else throws
// EConvertError.
int StrToInt(std::string_view Text);

// Value as an unsigned 16-bit word; throws ERangeError outside 0..65535.
std::uint16_t RangeCheckedWord(int Value);

// Proleptic Gregorian calendar arithmetic shared with the clock services.
// Days from 1899-12-30 to the date; Month 1..12, Day 1..31.
std::int64_t DayCount(std::int64_t Year, int Month, int Day);
// The day count of 1970-01-01, where the system clocks' seconds begin.
inline constexpr std::int64_t kUnixEpochDayCount = 25569;
// Milliseconds from 1970-01-01 00:00 to the record's date and time, both read on one clock (no
// time zone); wDayOfWeek is ignored.
std::int64_t SystemTimeToUnixMs(const SYSTEMTIME& Time);
