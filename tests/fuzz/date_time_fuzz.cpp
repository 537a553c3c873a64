// FormatDateTime and DecodeDateTime for any pattern, any separators and any value from 1899-12-30
// to 9999-12-31: no crash; the value rounds once to the nearest millisecond; the fields are that
// millisecond's calendar date and time by the C library; the labels' pattern reads back as them;
// a pattern without letters only swaps its separators.
#include "decimal_oracle.h"
#include "other_extended.h"
#include "rtl/date_time.h"
#include "rtl/date_time_arithmetic.h"
#include "rtl/fpu.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// Days from 1899-12-30 to 1970-01-01 and to 10000-01-01.
constexpr std::int64_t kUnixEpoch = 25569;
constexpr std::int64_t kEndDay = 2958466;

// A value of the range, from eight bytes: a bit pattern taken as it is when it lies in the range
// (fractions that are no whole millisecond, half milliseconds), else a millisecond count.
double ValueFrom(const std::uint8_t* Data) {
  std::uint64_t Raw = 0;
  std::memcpy(&Raw, Data, sizeof Raw);
  double Bits = 0;
  std::memcpy(&Bits, &Raw, sizeof Bits);
  if (Bits >= 0 && Bits < kEndDay - 1.0 / kMsPerDay) return Bits;
  const std::uint64_t Ms = Raw % static_cast<std::uint64_t>(kEndDay * kMsPerDay);
  if (Raw >> 63) return static_cast<double>(Ms) / kMsPerDay + 0.5 / kMsPerDay;
  return static_cast<double>(Ms) / kMsPerDay;
}

// Value × 86400000 rounded to the nearest integer, ties to even, in exact integer arithmetic,
// with the distance of the exact product from the halfway point (in units of 2^-Shift) and the
// product's bits, so that a rounding of the 64-bit product can be told apart.
struct ExactMs {
  std::int64_t Nearest;
  bool NearHalf; // within one unit of the 64-bit significand of a tie
};

ExactMs ExactMilliseconds(double Value) {
  if (Value == 0) return {0, false};
  int Exponent = 0;
  const double Fraction = std::frexp(Value, &Exponent); // Value = Fraction × 2^Exponent
  const auto Mantissa = static_cast<unsigned __int128>(std::ldexp(Fraction, 53));
  const unsigned __int128 Product = Mantissa * kMsPerDay; // below 2^80
  const int Shift = 53 - Exponent;                        // Value × 86400000 = Product / 2^Shift
  if (Shift <= 0) return {static_cast<std::int64_t>(Product << -Shift), false};
  if (Shift > 100) return {0, false};
  const unsigned __int128 Whole = Product >> Shift;
  const unsigned __int128 Rest = Product - (Whole << Shift);
  const unsigned __int128 Half = static_cast<unsigned __int128>(1) << (Shift - 1);
  const bool Up = Rest > Half || (Rest == Half && (Whole & 1));
  const unsigned __int128 Distance = Rest > Half ? Rest - Half : Half - Rest;
  return {static_cast<std::int64_t>(Whole + Up), Distance <= (Product >> 63) + 1};
}

// The calendar fields of a millisecond count since 1899-12-30, by the C library.
TDateTimeFields CivilFields(std::int64_t Ms) {
  const std::int64_t Days = Ms / kMsPerDay;
  const std::int64_t MsOfDay = Ms % kMsPerDay;
  const std::time_t Seconds = (Days - kUnixEpoch) * 86400 + MsOfDay / 1000;
  std::tm Tm{};
  gmtime_r(&Seconds, &Tm);
  return {Tm.tm_year + 1900LL,
          Tm.tm_mon + 1,
          Tm.tm_mday,
          Tm.tm_hour,
          Tm.tm_min,
          Tm.tm_sec,
          static_cast<int>(MsOfDay % 1000)};
}

bool ReadField(const std::string& Text, std::size_t At, std::size_t Width, std::int64_t& Out) {
  Out = 0;
  for (std::size_t I = At; I < At + Width; ++I) {
    if (Text[I] < '0' || Text[I] > '9') return false;
    Out = Out * 10 + (Text[I] - '0');
  }
  return true;
}

// The labels' text read back by position: every field has its fixed width for years 1000-9999.
bool ReadDisplay(const std::string& Text, const TFormatSettings& S, TDateTimeFields& F) {
  if (Text.size() != 23) return false;
  const char D = S.DateSeparator, T = S.TimeSeparator;
  if (Text[4] != D || Text[7] != D || Text[10] != ' ' || Text[13] != T || Text[16] != T ||
      Text[19] != T) {
    return false;
  }
  std::int64_t Parts[7];
  const std::size_t At[7] = {0, 5, 8, 11, 14, 17, 20}, Width[7] = {4, 2, 2, 2, 2, 2, 3};
  for (int I = 0; I < 7; ++I) {
    if (!ReadField(Text, At[I], Width[I], Parts[I])) return false;
  }
  F = {Parts[0],
       static_cast<int>(Parts[1]),
       static_cast<int>(Parts[2]),
       static_cast<int>(Parts[3]),
       static_cast<int>(Parts[4]),
       static_cast<int>(Parts[5]),
       static_cast<int>(Parts[6])};
  return true;
}

bool IsAsciiLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

} // namespace

// Input: eight bytes of value, the date and the time separator, then the pattern.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool Ready = (InitFloatingPoint(), true);
  (void)Ready;
  if (Size < 10) return 0;
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  const double Value = ValueFrom(Data);
  const TFormatSettings Settings{Input[8], Input[9]};
  const std::string_view Pattern = Input.substr(10);

  const TDateTimeFields Fields = DecodeDateTime(Value);
  if (MillisecondsIn<OtherExtended>(Value) != MillisecondsIn<Extended>(Value))
    Fail("the two implementations of Extended round differently", Input);
  const ExactMs Exact = ExactMilliseconds(Value);
  const std::int64_t Ms = DayCount(Fields.Year, Fields.Month, Fields.Day) * kMsPerDay +
                          Fields.Hour * 3600000LL + Fields.Minute * 60000LL +
                          Fields.Second * 1000LL + Fields.Milliseconds;
  if (Ms != Exact.Nearest && !(Exact.NearHalf && std::llabs(Ms - Exact.Nearest) == 1)) {
    Fail("the value is not rounded once to the nearest millisecond", Input);
  }
  if (CivilFields(Ms) != Fields) Fail("the fields are not the calendar's", Input);

  const std::string Display = FormatDateTime("yyyy/mm/dd hh:nn:ss:zzz", Value, Settings);
  TDateTimeFields Read{};
  if (Fields.Year <= 9999 && (!ReadDisplay(Display, Settings, Read) || Read != Fields)) {
    Fail("the labels' pattern does not read back as the fields", Input);
  }

  const std::string Text = FormatDateTime(Pattern, Value, Settings);
  bool HasLetter = false;
  for (const char C : Pattern) HasLetter = HasLetter || IsAsciiLetter(C);
  if (!HasLetter) {
    std::string Swapped(Pattern);
    for (char& C : Swapped) {
      if (C == '/')
        C = Settings.DateSeparator;
      else if (C == ':')
        C = Settings.TimeSeparator;
    }
    if (Text != Swapped) Fail("a pattern without letters is not copied", Input);
  }
  return 0;
}
