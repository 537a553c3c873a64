/*
 * Checks the date arithmetic from clock record to day count, through an added offset, and back to
 * calendar fields or text, along with the strict integer and 16-bit conversions. A date-time is a
 * double that counts days, with the time of day as its fraction. The tests first pin the day count
 * and the calendar, and later ones build on that to work out their expected values. The last one
 * runs the same arithmetic in software and, where the target has it, in x87 extended precision,
 * and compares them bit by bit.
 */
#include "rtl/date_time.h"
#include "rtl/date_time_arithmetic.h"
#include "rtl/errors.h"
#include "rtl/extended.h"
#include "rtl/fpu.h"
#include "rtl/text.h"
#include "support/random_extended.h"
#include "support/system_time_records.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using records::Record;

// The two parts stay separate and may differ in sign: Offset(-99, 999) moves the value by -98001
// ms.
TClockOffset Offset(std::int64_t Sec, std::int64_t Milli) {
  return {std::chrono::seconds(Sec), std::chrono::milliseconds(Milli)};
}

// The weekday is dropped, since decoded fields don't carry one.
TDateTimeFields Fields(const SYSTEMTIME& T) {
  return {T.wYear, T.wMonth, T.wDay, T.wHour, T.wMinute, T.wSecond, T.wMilliseconds};
}

const TFormatSettings kJapanese{'/', ':'};
// The slash and the colon stand for the separators in the settings, so with dots the same pattern
// gives 2024.05.06 13.45.07.123. Minutes are written nn, which can't be taken for the month.
constexpr const char* kPattern = "yyyy/mm/dd hh:nn:ss:zzz";

class DateTime : public testing::Test {
protected:
  // Results depend on the precision in the floating-point control word, so it is set before each
  // test of this fixture.
  void SetUp() override { InitFloatingPoint(); }
};

TEST_F(DateTime, DayCountStartsOn1899_12_30) {
  EXPECT_EQ(SystemTimeToDateTime(Record(1899, 12, 30)), 0.0);
  EXPECT_EQ(SystemTimeToDateTime(Record(1899, 12, 31)), 1.0);
  EXPECT_EQ(SystemTimeToDateTime(Record(1900, 1, 1)), 2.0);
  // 1 January is day 2; 31 days of January and 28 of February lead to 61.
  EXPECT_EQ(SystemTimeToDateTime(Record(1900, 3, 1)), 61.0); // 1900 has no 29 February
  EXPECT_EQ(SystemTimeToDateTime(Record(2024, 5, 6)), 45418.0);
  EXPECT_EQ(SystemTimeToDateTime(Record(1, 1, 1)), -693593.0); // day number 1
  EXPECT_EQ(SystemTimeToDateTime(Record(2024, 5, 6, 12)), 45418.5);
}

// The same record counted from the start of 1970 in milliseconds, before it too.
TEST_F(DateTime, RecordsCountFrom1970InMilliseconds) {
  EXPECT_EQ(SystemTimeToUnixMs(Record(1970, 1, 1)), 0);
  EXPECT_EQ(SystemTimeToUnixMs(Record(1969, 12, 31, 23, 59, 59, 999)), -1);
  EXPECT_EQ(SystemTimeToUnixMs(Record(2024, 5, 6, 13, 45, 7, 123)), 1715003107123);
  EXPECT_EQ(SystemTimeToUnixMs(Record(1601, 1, 1)), -11644473600000);
  SYSTEMTIME WithWeekday = Record(2024, 5, 6);
  // 6 May 2024 was a Monday, which is 1, so this weekday is wrong on purpose: the count must come
  // from the date alone.
  WithWeekday.wDayOfWeek = 3;
  EXPECT_EQ(SystemTimeToUnixMs(WithWeekday), SystemTimeToUnixMs(Record(2024, 5, 6)));
}

// Walks every day from 0001-01-01 to 9999-12-31 with a calendar counter of the test's own.
TEST_F(DateTime, EveryDayOfTheGregorianCalendarDecodesToItsDate) {
  auto Leap = [](int Y) { return (Y % 4 == 0 && Y % 100 != 0) || Y % 400 == 0; };
  const int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The starting value comes from the code under test, but the first test pins it to -693593. From
  // there the walk adds 1 per day, which a double holds exactly, so one extra or missing leap day
  // would shift the dates after it.
  double Day = SystemTimeToDateTime(Record(1, 1, 1));
  for (int Y = 1; Y <= 9999; ++Y)
    for (int M = 1; M <= 12; ++M) {
      const int Days = MonthDays[M - 1] + (M == 2 && Leap(Y));
      for (int D = 1; D <= Days; ++D, ++Day) {
        const TDateTimeFields Expected{Y, M, D, 0, 0, 0, 0};
        ASSERT_EQ(DecodeDateTime(Day), Expected) << Y << "-" << M << "-" << D;
        ASSERT_EQ(DayCount(Y, M, D), Day) << Y << "-" << M << "-" << D;
      }
    }
}

// A reading formats back to exactly the millisecond the clock reported.
TEST_F(DateTime, EveryReadingDecodesToItsOwnMillisecond) {
  // The later the date, the fewer bits are left for the time. At the end of 9999 neighbouring
  // doubles are about 0.04 ms apart, still fine enough to round back to the right millisecond.
  const SYSTEMTIME Days[] = {Record(1900, 1, 1), Record(2024, 2, 29), Record(2099, 12, 31),
                             Record(9999, 12, 31)};
  for (SYSTEMTIME Day : Days) {
    std::vector<int> MsOfDay;
    // A step of 997 ms keeps changing the millisecond and second fields while it covers the whole
    // day in about 86660 values. The loop below adds each millisecond of the first and last three
    // seconds, next to midnight.
    for (int Ms = 0; Ms < 86400000; Ms += 997) MsOfDay.push_back(Ms);
    for (int Ms = 0; Ms < 3000; ++Ms) {
      MsOfDay.push_back(Ms);
      MsOfDay.push_back(86399999 - Ms);
    }
    for (int Ms : MsOfDay) {
      SYSTEMTIME T = Day;
      T.wHour = static_cast<std::uint16_t>(Ms / 3600000);
      T.wMinute = static_cast<std::uint16_t>(Ms / 60000 % 60);
      T.wSecond = static_cast<std::uint16_t>(Ms / 1000 % 60);
      T.wMilliseconds = static_cast<std::uint16_t>(Ms % 1000);
      ASSERT_EQ(DecodeDateTime(SystemTimeToDateTime(T)), Fields(T)) << T.wYear << " ms " << Ms;
    }
  }
}

// The target is the reading plus the offset to the millisecond, for the fields' offsets and
// far beyond, across every kind of boundary.
TEST_F(DateTime, OffsetMovesTheValueByExactlyItsMilliseconds) {
  const SYSTEMTIME Readings[] = {Record(2024, 12, 31, 23, 59, 59, 500),
                                 Record(2024, 3, 1, 0, 0, 0, 200), Record(1900, 1, 1, 0, 0, 0, 1),
                                 Record(9998, 12, 31, 23, 59, 59, 999)};
  // 2147483647 is the largest signed 32-bit value, nearly 25 days in milliseconds, and 31622400000
  // ms are 366 days.
  const std::int64_t Offsets[] = {0,        1,          -1,          999,         -999,
                                  1000,     -1001,      9999,        -9999,       86399999,
                                  86400001, 2147483647, 31622400000, -31622400000};
  for (SYSTEMTIME Reading : Readings) {
    const TDateTime Now = SystemTimeToDateTime(Reading);
    // The expected result is worked out in whole milliseconds, so no floating-point rounding
    // enters it.
    const std::int64_t NowMs = DayCount(Reading.wYear, Reading.wMonth, Reading.wDay) * 86400000 +
                               Reading.wHour * 3600000 + Reading.wMinute * 60000 +
                               Reading.wSecond * 1000 + Reading.wMilliseconds;
    for (std::int64_t Milli : Offsets)
      for (std::int64_t Sec : {std::int64_t{0}, std::int64_t{-99}, std::int64_t{999},
                               std::int64_t{100000000}, std::int64_t{-100000000}}) {
        const std::int64_t Ms = NowMs + Sec * 1000 + Milli;
        // Division in C++ cuts towards zero, so a negative remainder takes one day more off. Ms =
        // -1 gives day -1 and 86399999 ms of that day, which is 23:59:59.999 on 29 December 1899.
        const std::int64_t Day = Ms / 86400000 - (Ms % 86400000 < 0);
        const TDateTimeFields Got = DecodeDateTime(IncOffset(Now, Offset(Sec, Milli)));
        const TDateTimeFields Date = DecodeDateTime(static_cast<double>(Day));
        const auto MsOfDay = static_cast<int>(Ms - Day * 86400000);
        const TDateTimeFields Expected{Date.Year,         Date.Month,           Date.Day,
                                       MsOfDay / 3600000, MsOfDay / 60000 % 60, MsOfDay / 1000 % 60,
                                       MsOfDay % 1000};
        ASSERT_EQ(Got, Expected) << Reading.wYear << " milli " << Milli << " sec " << Sec;
      }
  }
}

#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
// The offset arithmetic is defined to the bit: products with the extended values nearest to
// 1/86400000 and 1/86400, milliseconds first, one rounding to double at the end. The factors
// here come from quadruple precision, independently of the code's.
TEST_F(DateTime, OffsetIsSummedInExtendedPrecisionAndRoundedOnce) {
  __extension__ typedef __float128 Quad;
  // The quotient is formed with 113 significant bits and then rounded to the 64 of long double.
  const auto MilliToDay = static_cast<long double>(Quad(1) / 86400000);
  const auto SecToDay = static_cast<long double>(Quad(1) / 86400);
  int DoubleArithmeticDiffers = 0;
  for (double Now : {45418.573, 45657.99999, 2.5, 73050.123456789})
    for (std::int64_t Milli = -999; Milli <= 9999; Milli += 7)
      for (std::int64_t Sec = -99; Sec <= 999; Sec += 13) {
        // The order of the two sums matters, because extended addition rounds too: adding the
        // seconds first could change the last bit. The cast to double comes after both.
        const long double Sum = static_cast<long double>(Milli) * MilliToDay + Now;
        const auto Expected = static_cast<double>(static_cast<long double>(Sec) * SecToDay + Sum);
        ASSERT_EQ(IncOffset(Now, Offset(Sec, Milli)), Expected)
            << Now << " " << Milli << " " << Sec;
        // The same sum in plain doubles, counted where it differs. If it never did, the exact
        // comparison above would also accept an implementation without extended precision.
        const double InDoubles = (Now + Milli / 86400000.0) + Sec / 86400.0;
        DoubleArithmeticDiffers += InDoubles != Expected;
      }
  // The sweep holds cases that plain double arithmetic gets wrong.
  EXPECT_GT(DoubleArithmeticDiffers, 0);
}

#endif

struct FormatCase {
  const char* Name;
  const char* Pattern;
  TDateTime Value;
  TFormatSettings Settings;
  const char* Text;
};

double Day(int Y, int M, int D) { return SystemTimeToDateTime(Record(Y, M, D)); }

TEST_F(DateTime, FormatsWithPatternAndSeparators) {
  const TDateTime May6 = SystemTimeToDateTime(Record(2024, 5, 6, 13, 45, 7, 123));
  // In "hh:mm mm" the first mm follows the hour and gives the minutes, 45; the second follows
  // minutes and gives the month, 05. The fractions of 2048 are exact in binary, so those two cases
  // are true ties and not values just beside one.
  const FormatCase Cases[] = {
      {"labels, Japanese", kPattern, May6, kJapanese, "2024/05/06 13:45:07:123"},
      {"labels, dots", kPattern, May6, {'.', '.'}, "2024.05.06 13.45.07.123"},
      {"seven ms show three digits", "zzz", SystemTimeToDateTime(Record(2024, 1, 2, 3, 4, 5, 7)),
       kJapanese, "007"},
      {"year padded to four digits", "yyyy", Day(987, 6, 5), kJapanese, "0987"},
      {"year beyond four digits", "yyyy", Day(12345, 1, 1), kJapanese, "12345"},
      {"letters in any case", "YYYY/MM/DD HH:NN:SS:ZZZ", May6, kJapanese,
       "2024/05/06 13:45:07:123"},
      {"m after h means minutes", "hh:mm mm", May6, kJapanese, "13:45 05"},
      {"m after another element means month", "hh dd mm", May6, kJapanese, "13 06 05"},
      {"a short run pads less", "d/m h", May6, kJapanese, "6/5 13"},
      {"other characters copied", "yyyy-mm-dd T.x", May6, kJapanese, "2024-05-06 T.x"},
      // 1/2048 of a day is 42187.5 ms and 3/2048 is 126562.5 ms: ties go to the even count.
      {"tie rounds up to even", "hh:nn:ss:zzz", 45000 + 1.0 / 2048, kJapanese, "00:00:42:188"},
      {"tie rounds down to even", "hh:nn:ss:zzz", 45000 + 3.0 / 2048, kJapanese, "00:02:06:562"},
  };
  for (const FormatCase& C : Cases)
    EXPECT_EQ(FormatDateTime(C.Pattern, C.Value, C.Settings), C.Text) << C.Name;
}

// The whole value must be rounded before it is split into fields. Rounding the millisecond field
// alone would turn 999.6 into 1000 and leave the second, the day and the year behind.
TEST_F(DateTime, RoundingToTheMillisecondCarriesIntoEveryField) {
  // 23:59:59.9996 on 31 December rounds up into the next year.
  const double Value =
      static_cast<double>(SystemTimeToDateTime(Record(2024, 12, 31)) + 86399999.6L / 86400000);
  EXPECT_EQ(FormatDateTime(kPattern, Value, kJapanese), "2025/01/01 00:00:00:000");
  const TDateTimeFields Expected{2025, 1, 1, 0, 0, 0, 0};
  EXPECT_EQ(DecodeDateTime(Value), Expected);
  // 23:59:59.9994 stays in the old year.
  const double Below =
      static_cast<double>(SystemTimeToDateTime(Record(2024, 12, 31)) + 86399999.4L / 86400000);
  EXPECT_EQ(FormatDateTime(kPattern, Below, kJapanese), "2024/12/31 23:59:59:999");
}

// The count of milliseconds must fit a signed 64-bit integer, which ends near 9.22e18. 1.1e11 days
// are about 9.50e18 ms and fail, while 1e11 days are 8.64e18 ms and pass. NaN and infinity have no
// such count.
TEST_F(DateTime, DecodingValuesBeyondTheMillisecondRangeIsAnInvalidOperation) {
  for (double Value : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), -1e300, 1.1e11, -1.1e11})
    EXPECT_THROW(DecodeDateTime(Value), EInvalidOp) << Value;
  EXPECT_NO_THROW(DecodeDateTime(1e11));
}

TEST_F(DateTime, ValuesBeforeYearOneDecodeToYearsBelowOne) {
  const TDateTimeFields Expected{0, 12, 31, 23, 0, 0, 0};
  // Below zero the fraction still counts forward from midnight, so an hour less than 1 January of
  // year 1 is 23:00 on the day before. That day belongs to year 0, which this calendar has.
  EXPECT_EQ(DecodeDateTime(Day(1, 1, 1) - 1.0 / 24), Expected);
  // The sign comes in front of the four padded digits.
  EXPECT_EQ(FormatDateTime("yyyy", static_cast<double>(DayCount(-1, 6, 1)), kJapanese), "-0001");
}

// Leading zeros neither mean octal nor count towards an overflow. The smallest int needs care,
// because its magnitude, 2147483648, doesn't fit a positive int.
TEST(StrToInt, ReadsDecimalIntegers) {
  const std::pair<const char*, int> Cases[] = {
      {"007", 7},
      {"0", 0},
      {"65535", 65535},
      {"-12", -12},
      {"+12", 12},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"000000000000000000000042", 42},
  };
  for (auto [Text, Value] : Cases) EXPECT_EQ(StrToInt(Text), Value) << Text;
}

// Spaces, a lone sign, hexadecimal and a value one past either end of int are refused. The message
// must repeat the text unchanged in quotes, an empty one as ''.
TEST(StrToInt, RejectsEverythingElseNamingTheText) {
  for (const char* Text : {"", "-", "+", "12a", " 1", "1 ", "1.0", "0x10", "--1", "2147483648",
                           "-2147483649", "99999999999999999999999"}) {
    try {
      StrToInt(Text);
      ADD_FAILURE() << "accepted '" << Text << "'";
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(), "'" + std::string(Text) + Sjis(u8"' は整数ではありません"));
    }
  }
}

// A plain narrowing would turn 65536 into 0 and -1 into 65535, so values outside the range must
// throw instead.
TEST(RangeCheckedWord, AcceptsOnlySixteenBitValues) {
  EXPECT_EQ(RangeCheckedWord(0), 0);
  EXPECT_EQ(RangeCheckedWord(65535), 65535);
  for (int Value : {-1, 65536, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
    EXPECT_THROW(RangeCheckedWord(Value), ERangeError) << Value;
}

// The clock arithmetic in both implementations: readings across the calendar, offsets far beyond
// what the fields hold, values on and near half a millisecond.
TEST(DateTimeBits, SameInBothExtendedImplementationsOnEveryTarget) {
  // The fixed seed makes the inputs the same in each run, which the digest at the end relies on.
  TRandomExtended Random(1215);
  TDigest Digest;
  int Mismatches = 0;
  auto Check = [&](const char* What, std::uint64_t SoftResult,
                   [[maybe_unused]] std::uint64_t HardResult) {
    // The digest takes the software results alone, so its expected value is the same on targets
    // with and without x87.
    Digest.Add(SoftResult);
#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
    // Counting goes on after ten reports, so the total stays right while the log stays short.
    if (SoftResult != HardResult && ++Mismatches <= 10)
      ADD_FAILURE() << What << std::hex << ": x87 " << HardResult << ", software " << SoftResult;
#else
    (void)What;
#endif
  };
  for (int Round = 0; Round < 100000; ++Round) {
    SYSTEMTIME Time{};
    Time.wYear = static_cast<std::uint16_t>(1601 + Random.Below(8400));
    Time.wMonth = static_cast<std::uint16_t>(1 + Random.Below(12));
    // Day 28 is the highest that exists in every month, so no draw makes an invalid date.
    Time.wDay = static_cast<std::uint16_t>(1 + Random.Below(28));
    Time.wHour = static_cast<std::uint16_t>(Random.Below(24));
    Time.wMinute = static_cast<std::uint16_t>(Random.Below(60));
    Time.wSecond = static_cast<std::uint16_t>(Random.Below(60));
    Time.wMilliseconds = static_cast<std::uint16_t>(Random.Below(1000));
    const double Now = SystemTimeToDateTimeIn<SoftExtended>(Time);
    // One draw per statement, so that every compiler draws in the same order.
    auto Milli = static_cast<std::int64_t>(Random.Next() >> Random.Below(64));
    if (Random.OneIn(2)) Milli = -Milli;
    // The random shift spreads the offsets over many magnitudes; unshifted words would nearly all
    // be huge. Seconds are shifted by at least 20 bits, as each counts for a thousand
    // milliseconds.
    auto Sec = static_cast<std::int64_t>(Random.Next() >> (20 + Random.Below(44)));
    if (Random.OneIn(2)) Sec = -Sec;
    const double Target = IncOffsetIn<SoftExtended>(Now, Offset(Sec, Milli));
    // A value half a millisecond off a whole one, give or take the last bit.
    const double Half = (std::floor(Now * 86400000) + 0.5) / 86400000;
    // Adding 1 to the bit pattern of a double, or taking 1 away, gives its neighbour. The value
    // therefore lies on the half or one step to either side, where a rounding difference would
    // show.
    const double Near =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(Half) + Random.Below(3) - 1);
#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
    Check("reading", std::bit_cast<std::uint64_t>(Now),
          std::bit_cast<std::uint64_t>(SystemTimeToDateTimeIn<long double>(Time)));
    // Both implementations start from the same Now, so a mismatch in the reading doesn't cause a
    // second one here.
    Check("offset", std::bit_cast<std::uint64_t>(Target),
          std::bit_cast<std::uint64_t>(IncOffsetIn<long double>(Now, Offset(Sec, Milli))));
    Check("milliseconds", static_cast<std::uint64_t>(MillisecondsIn<SoftExtended>(Near)),
          static_cast<std::uint64_t>(MillisecondsIn<long double>(Near)));
#else
    // There is no hardware result to compare, and Check ignores the 0. The three calls must keep
    // the order of the branch above, or the digest would differ between targets.
    Check("reading", std::bit_cast<std::uint64_t>(Now), 0);
    Check("offset", std::bit_cast<std::uint64_t>(Target), 0);
    Check("milliseconds", static_cast<std::uint64_t>(MillisecondsIn<SoftExtended>(Near)), 0);
#endif
  }
  EXPECT_EQ(Mismatches, 0);
  // Pins the software results of all rounds. A change to the seed, the number of rounds or the
  // order of the draws changes this value too, even if the arithmetic stays the same.
  EXPECT_EQ(Digest.Value(), 0x37CB77B86EA560CEULL) << std::hex << Digest.Value();
}

} // namespace
