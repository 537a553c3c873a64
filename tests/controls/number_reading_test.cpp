/*
 * Checks the three steps that turn a field's text into a whole number. ParseDecimal reads strict
 * number syntax into an Extended and reports the first misfit, TextToNumber reads displayed text
 * with its separators into a double, and CastSuji turns that double into a 64-bit integer.
 * Expected values come from tables or from the C library's reading of the same text. Out-of-range
 * input raises EOverflow in the first two steps and EInvalidOp in the cast; the last test runs
 * reading and cast together.
 */
#include "controls/number_reading.h"
#include "rtl/errors.h"
#include "rtl/fpu.h"
#include "support/extended_reference.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {

using namespace std::string_literals;

// InitFloatingPoint runs before each test, so none depends on an earlier one having called it.
class NumberReading : public testing::Test {
protected:
  void SetUp() override { InitFloatingPoint(); }

  static Extended Parse(std::string_view Text, int& ErrorPos) {
    return ParseDecimal(Text, ErrorPos);
  }

  // The C library's reading of the same text, rounded once from the exact decimal value.
  static Extended CLibrary(const std::string& Text) { return Reference(Text); }
};

struct TAccepted {
  std::string Text;
  Extended Value;
};

// Digits may be missing around the point or before the exponent: "." and "e5" both read as 0.
// Leading blanks are allowed, trailing ones are not.
TEST_F(NumberReading, AcceptsTheNumberSyntax) {
  const TAccepted Cases[] = {
      {"12", 12},
      {"  -12", -12},
      {"+3", 3},
      {"1.5", 1.5},
      {".5", 0.5},
      {"5.", 5},
      {".", 0},
      {"-.", -Extended(0)},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"2.5e-1", 0.25},
      {"e5", 0},
      {"-0", -Extended(0)},
      {"007", 7},
      {"0.000", 0},
      {"12.5E2", 1250},
      {"-1e-2", -(Extended(1) / 100)},
      {"1e0000000000000000000000000003", 1000},
  };
  for (const auto& [Text, Expected] : Cases) {
    // Starting from -1 shows that a 0 afterwards was written by the parser and not left over.
    int ErrorPos = -1;
    const Extended Value = Parse(Text, ErrorPos);
    EXPECT_EQ(ErrorPos, 0) << Text;
    EXPECT_EQ(Value, Expected) << Text;
    // Minus zero compares equal to zero, so the sign needs its own check. The table writes it as
    // -Extended(0) because the integer -0 has no sign to keep.
    EXPECT_EQ(SignBit(Value), SignBit(Expected)) << Text;
  }
}

// Positions count from 1, and a text that stops too early is reported one past its end: "1e" gives
// 3 and the empty text 1. In "1.2.3" the second point is the misfit, at 4. A tab is not a blank.
TEST_F(NumberReading, RejectsWithThePositionOfTheFirstMisfit) {
  const struct {
    std::string Text;
    int Position;
  } Cases[] = {
      {"", 1},      {" ", 2},   {"-", 2},   {"+", 2},     {"1 ", 2},
      {"1,000", 2}, {"$10", 1}, {"1-", 2},  {"--1", 2},   {"1.2.3", 4},
      {"1e", 3},    {"1e+", 4}, {"\t1", 1}, {"1e5.", 4},  {"1ex", 3},
      {"0x10", 2},  {"+-1", 2}, {"  ", 3},  {"1e--2", 4}, {"\xef\xbc\x91", 1},
  };
  for (const auto& [Text, Position] : Cases) {
    int ErrorPos = 0;
    Parse(Text, ErrorPos);
    EXPECT_EQ(ErrorPos, Position) << '"' << Text << '"';
  }
}

TEST_F(NumberReading, NulEndsTheText) {
  int ErrorPos = -1;
  // The s suffix keeps the characters after the NUL in the string; a plain literal would be cut
  // there and the test would prove nothing.
  EXPECT_EQ(Parse("12\0x"s, ErrorPos), 12);
  EXPECT_EQ(ErrorPos, 0);
  Parse("\0"s, ErrorPos);
  EXPECT_EQ(ErrorPos, 1);
  // The literal is split because "\05" would be one octal escape. The NUL stands where an exponent
  // digit is due, so it is reported like an early end, at 3.
  Parse("1e\0"s
        "5",
        ErrorPos);
  EXPECT_EQ(ErrorPos, 3);
}

TEST_F(NumberReading, RejectedTextGivesTheValueReadBeforeTheMisfit) {
  int ErrorPos = 0;
  EXPECT_EQ(Parse("-12-3", ErrorPos), -12);
  EXPECT_EQ(ErrorPos, 4);
  // Divided in Extended, since the literal 3.14 would first be rounded to a double and miss the
  // parsed value.
  EXPECT_EQ(Parse("3.14.15", ErrorPos), Extended(314) / 100);
  EXPECT_EQ(ErrorPos, 5);
}

// The reading is rounded once from the exact decimal value, as the C library's is: with up to 19
// significant digits and powers of ten up to 10^27 by one operation, beyond by exact integers.
TEST_F(NumberReading, ValuesEqualTheCLibraryReading) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937_64 Random(20261215);
  for (int Round = 0; Round < 20000; ++Round) {
    // Digit count and exponent range vary separately over four rounds, so short and long mantissas
    // each meet both small and large powers of ten.
    const int Digits = 1 + static_cast<int>(Random() % (Round % 4 < 2 ? 19 : 40));
    const int Range = Round % 2 == 0 ? 27 : 4900;
    std::string Mantissa;
    for (int I = 0; I < Digits; ++I) Mantissa += static_cast<char>('0' + Random() % 10);
    const auto Point = Random() % (Mantissa.size() + 1);
    const int Fraction = static_cast<int>(Mantissa.size() - Point);
    // Adding Fraction makes up for the places behind the point, so the drawn power applies to the
    // mantissa as an integer. With "12345", two digits before the point and a drawn power of 5,
    // the text is "12.345e8", which is 12345 * 10^5.
    const int Exponent = static_cast<int>(Random() % (2 * Range + 1)) - Range + Fraction;
    const std::string Text = (Random() % 2 ? "-" : "") + Mantissa.substr(0, Point) + "." +
                             Mantissa.substr(Point) + "e" + std::to_string(Exponent);
    int ErrorPos = -1;
    Extended Value = 0;
    try {
      Value = Parse(Text, ErrorPos);
    } catch (const EOverflow&) {
      // An overflow is right only where the C library's reading is infinite too.
      EXPECT_TRUE(IsInfinite(CLibrary(Text))) << Text;
      continue;
    }
    ASSERT_EQ(ErrorPos, 0) << Text;
    EXPECT_EQ(Value, CLibrary(Text)) << Text;
  }
}

TEST_F(NumberReading, ExactValuesNearTheLimitsOfTheSignificand) {
  const std::string Cases[] = {
      "18446744073709551615", // 2^64 - 1: 20 digits, rounds to 2^64
      "9999999999999999999",  // 19 nines
      "9223372036854775807",  // exact in 64 bits
      "0.1",
      "3.141592653589793238462643383279",
      "1.18973149535723176502e+4932", // the largest finite value
      "3.64519953188247460253e-4951", // the smallest denormal
      "123456789012345678901234567890123456789",
  };
  for (const auto& Text : Cases) {
    int ErrorPos = -1;
    EXPECT_EQ(Parse(Text, ErrorPos), CLibrary(Text)) << Text;
    EXPECT_EQ(ErrorPos, 0) << Text;
  }
}

TEST_F(NumberReading, OverflowBeyondTheExtendedRange) {
  const std::string Overflowing[] = {
      "1e4933",
      "-1.2e4932",
      "1e999999999999999999999",
      "1" + std::string(4933, '0'),
      "0.1" + std::string(4940, '1'),     // fraction digits count as read
      "1" + std::string(5000, '0') + "x", // overflows while reading, before the misfit
  };
  for (const auto& Text : Overflowing) {
    int ErrorPos = 0;
    EXPECT_THROW(Parse(Text, ErrorPos), EOverflow) << Text.substr(0, 20);
  }
  // Leading zeros add nothing to the digits read, so length alone does not overflow. Zero stays
  // zero under a huge exponent, and a hugely negative one gives 0 without an error.
  const std::string InRange[] = {"1e4932", "0e99999", "1e-999999999999",
                                 "0." + std::string(5000, '0') + "1", std::string(4000, '0') + "1"};
  for (const auto& Text : InRange) {
    int ErrorPos = -1;
    EXPECT_NO_THROW(Parse(Text, ErrorPos)) << Text.substr(0, 20);
    EXPECT_EQ(ErrorPos, 0);
  }
  int ErrorPos = -1;
  EXPECT_EQ(Parse("1e-999999999999", ErrorPos), 0);
  // A long digit string brought back into range by its exponent keeps its value.
  const std::string Deep = "4" + std::string(4900, '0') + "e-9000";
  // The digits alone make 4 * 10^4900, still in range, and the exponent brings them down to 4 *
  // 10^-4100.
  EXPECT_EQ(Parse(Deep, ErrorPos), CLibrary(Deep));
}

// Characters other than digits, "-" and "." are dropped before reading, so "1e3" becomes 13 and
// "12:30" becomes 1230. A single minus may stand first or last; a second one, or one between
// digits, makes the result 0.
TEST_F(NumberReading, TextToNumberReadsTheDisplayedText) {
  const struct {
    std::string Text;
    double Value;
  } Cases[] = {
      {"1,234", 1234},
      {" -12", -12},
      {"12-", -12},
      {"1.5", 1.5},
      {"12:30", 1230},
      {"\\1,000", 1000},
      {"1e3", 13},
      {"+5", 5},
      {"", 0},
      {"-", 0},
      {".", 0},
      {"1-2", 0},
      {"--5", 0},
      {"5--", 0},
      {"-12-", 0},
      {"3.14.15", 0},
      {" 12 ", 12},
      {"\x82\x50", 0}, // a full-width digit is no digit
      {"1\0"
       "2"s,
       12},
      {"-0", 0},
  };
  for (const auto& [Text, Expected] : Cases) {
    EXPECT_EQ(TextToNumber(Text), Expected) << '"' << Text << '"';
  }
  EXPECT_FALSE(std::signbit(TextToNumber("1-2"))) << "a rejected text gives plain zero";
}

TEST_F(NumberReading, TextToNumberRoundsToTheNearestDouble) {
  EXPECT_EQ(TextToNumber("9007199254740993"), 9007199254740992.0); // 2^53 + 1: tie to even
  EXPECT_EQ(TextToNumber("9007199254740995"), 9007199254740996.0); // 2^53 + 3: tie to even
  EXPECT_EQ(TextToNumber("9223372036854775807"), 9223372036854775808.0);
  EXPECT_EQ(TextToNumber("0.1"), 0.1);
}

// The limit here is that of double, about 1.8e308, though Extended reaches much further: 2e308
// parses and fails only on conversion. Digits are read before the syntax is judged, so a bad text
// can overflow too.
TEST_F(NumberReading, TextToNumberOverflowsBeyondTheDoubleRange) {
  const std::string Digits309 = "2" + std::string(308, '0');
  EXPECT_THROW(TextToNumber(Digits309), EOverflow);
  EXPECT_THROW(TextToNumber(std::string(400, '9') + "-5"), EOverflow) << "rejected, read first";
  EXPECT_THROW(TextToNumber(std::string(1 << 20, '7')), EOverflow);
  EXPECT_EQ(TextToNumber("1" + std::string(307, '0')), 1e307);
  EXPECT_EQ(TextToNumber("17976931348623157" + std::string(292, '0')),
            std::numeric_limits<double>::max());
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -1.5 gives -2. The values just below
// 2^52 are the largest doubles that can still hold a half.
TEST_F(NumberReading, CastTruncatesOrRoundsHalfToEven) {
  const struct {
    double Value;
    TCastMode Mode;
    std::int64_t Expected;
  } Cases[] = {
      {2.7, cmTrunc, 2},
      {-2.7, cmTrunc, -2},
      {-2.9, cmTrunc, -2},
      {0.999, cmTrunc, 0},
      {2.7, cmRound, 3},
      {-2.7, cmRound, -3},
      {0.5, cmRound, 0},
      {1.5, cmRound, 2},
      {2.5, cmRound, 2},
      {3.5, cmRound, 4},
      {-0.5, cmRound, 0},
      {-1.5, cmRound, -2},
      {-2.5, cmRound, -2},
      {2.4999999999999996, cmRound, 2},
      {0.5000000000000001, cmRound, 1},
      {4503599627370495.5, cmRound, 4503599627370496}, // 2^52 - 0.5
      {4503599627370494.5, cmRound, 4503599627370494},
      {-0.0, cmRound, 0},
  };
  for (const auto& [Value, Mode, Expected] : Cases) {
    EXPECT_EQ(CastSuji(Value, Mode), Expected) << Value << " mode " << int(Mode);
  }
}

TEST_F(NumberReading, CastRaisesOutsideTheSigned64BitRange) {
  constexpr double TwoTo63 = 9223372036854775808.0;
  // Doubles just below 2^63 lie 1024 apart, so the largest that fits is 2^63 - 1024 =
  // 9223372036854774784.
  const double Largest = std::nextafter(TwoTo63, 0.0);
  for (const TCastMode Mode : {cmTrunc, cmRound}) {
    EXPECT_THROW(CastSuji(TwoTo63, Mode), EInvalidOp);
    // The lower end is inclusive: -2^63 itself casts, and the next double below it raises.
    EXPECT_THROW(CastSuji(std::nextafter(-TwoTo63, -1e300), Mode), EInvalidOp);
    EXPECT_THROW(CastSuji(std::numeric_limits<double>::quiet_NaN(), Mode), EInvalidOp);
    EXPECT_THROW(CastSuji(std::numeric_limits<double>::infinity(), Mode), EInvalidOp);
    EXPECT_THROW(CastSuji(-std::numeric_limits<double>::infinity(), Mode), EInvalidOp);
    EXPECT_THROW(CastSuji(1e300, Mode), EInvalidOp);
    EXPECT_EQ(CastSuji(-TwoTo63, Mode), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(CastSuji(Largest, Mode), 9223372036854774784);
  }
}

// The largest 64-bit integer cannot make the trip: as a double it becomes 2^63 and the cast
// raises. The smallest is a power of two, exact in a double, and comes back unchanged with the
// minus at either end.
TEST_F(NumberReading, BothEndsOfThe64BitRangeWrittenOut) {
  const double Largest = TextToNumber("9223372036854775807");
  EXPECT_THROW(CastSuji(Largest, cmRound), EInvalidOp);
  EXPECT_THROW(CastSuji(Largest, cmTrunc), EInvalidOp);
  const double Smallest = TextToNumber("-9223372036854775808");
  EXPECT_EQ(CastSuji(Smallest, cmRound), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(CastSuji(TextToNumber("9223372036854775808-"), cmTrunc),
            std::numeric_limits<std::int64_t>::min());
}

} // namespace
