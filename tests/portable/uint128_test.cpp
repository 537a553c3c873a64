// The portable 128-bit integer against the compiler's: the same bits for every operation, on the
// edge values and on a large random set whose words are often runs of zeros or ones.
#include "rtl/uint128.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <type_traits>
#include <vector>

namespace {

__extension__ typedef unsigned __int128 Builtin;
// If UInt128 were an alias of the compiler's type, every check below would compare the builtin
// with itself and pass whatever the portable code did, so that setup fails to build.
static_assert(!std::is_same_v<UInt128, Builtin>, "this test needs the portable integer forced");

constexpr std::uint64_t kOnes = ~std::uint64_t{0};

// Joins the two halves with the portable << and | themselves, so a fault in either spreads to
// nearly every check and not only to its own row. << binds tighter than |, so the high word is
// shifted first.
UInt128 Portable(Builtin Value) {
  return UInt128{static_cast<std::uint64_t>(Value >> 64)} << 64 |
         UInt128{static_cast<std::uint64_t>(Value)};
}

// Reads the high word back through the portable >> and the narrowing conversion, so every result
// compared passes through both.
Builtin ToBuiltin(UInt128 Value) {
  return Builtin{static_cast<std::uint64_t>(Value >> 64)} << 64 | static_cast<std::uint64_t>(Value);
}

// High has to be widened before the shift: shifting a 64-bit value by 64 is undefined.
Builtin Make(std::uint64_t High, std::uint64_t Low) { return Builtin{High} << 64 | Low; }

// Standard streams have no inserter for the compiler's 128-bit type, so failure messages wrap a
// value in this struct to pick the overload below.
struct THex {
  Builtin Value;
};
// The words are not padded: 2^64 + 1 prints as 0x1_1. The stream is left in decimal, so a number
// after it that should be hexadecimal has to set std::hex again.
std::ostream& operator<<(std::ostream& Out, THex V) {
  return Out << std::hex << "0x" << static_cast<std::uint64_t>(V.Value >> 64) << '_'
             << static_cast<std::uint64_t>(V.Value) << std::dec;
}

// Serves three uses: low words of the edge values, one case of the random words, and divisors. It
// holds 0, so a loop that divides by these has to skip that entry.
const std::vector<std::uint64_t> kEdgeWords = {0,
                                               1,
                                               2,
                                               3,
                                               0xFFFFFFFF,
                                               std::uint64_t{1} << 32,
                                               (std::uint64_t{1} << 32) + 1,
                                               (std::uint64_t{1} << 63) - 1,
                                               std::uint64_t{1} << 63,
                                               (std::uint64_t{1} << 63) + 1,
                                               0xFFFFFFFF00000000,
                                               0x8000000080000000,
                                               1'000'000'000,
                                               10'000'000'000'000'000'000ULL,
                                               0x0123456789ABCDEF,
                                               kOnes - 1,
                                               kOnes};

// 0, 1, 2^64 - 1, 2^64, 2^127, 2^128 - 1 and their neighbours, and mixed words.
std::vector<Builtin> EdgeValues() {
  // Six high words with 17 low words each give 102 values.
  std::vector<Builtin> Values;
  for (const std::uint64_t High : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1} << 63,
                                   kOnes - 1, kOnes, std::uint64_t{0x0123456789ABCDEF}})
    for (const std::uint64_t Low : kEdgeWords) Values.push_back(Make(High, Low));
  return Values;
}

// Random words, often runs of ones or zeros at either end, where carries and borrows travel far
// and division estimates go wrong most.
class TRandomWords {
public:
  explicit TRandomWords(std::uint64_t Seed) : FRandom(Seed) {}

  std::uint64_t Word() {
    const std::uint64_t Raw = FRandom();
    // At most 63, because shifting a 64-bit word by its full width is undefined.
    const auto Shift = static_cast<int>(FRandom() % 64);
    // Cases 0 and 1 put zeros or ones at the top, 2 and 3 at the bottom; with Shift 60, case 0
    // leaves at most four low bits. Plain words take the remaining three of the eight outcomes.
    switch (FRandom() % 8) {
    case 0: return Raw >> Shift;
    case 1: return ~(Raw >> Shift);
    case 2: return Raw << Shift;
    case 3: return ~(Raw << Shift);
    case 4: return kEdgeWords[FRandom() % kEdgeWords.size()];
    default: return Raw;
    }
  }
  Builtin Value() { return Make(Word(), Word()); }
  // Stays within 0 to 127, since a shift by 128 or more is undefined for the builtin that supplies
  // the expected value.
  int Count() { return static_cast<int>(FRandom() % 128); }

private:
  std::mt19937_64 FRandom;
};

// Every operation on A and B (and shift count Count) gives the builtin's bits; false after a
// reported mismatch.
bool SameAsBuiltin(Builtin A, Builtin B, int Count) {
  const UInt128 PA = Portable(A);
  const UInt128 PB = Portable(B);
  // The whole table is computed before the first comparison. The assigning operators and ++ work
  // on temporary copies of PA, so later rows and the comparisons below still see the original
  // operand. In the last row the factor is widened before multiplying, which keeps the upper half
  // of the product.
  const struct {
    const char* Operation;
    UInt128 Got;
    Builtin Expected;
  } Results[] = {
      {"+", PA + PB, A + B},
      {"-", PA - PB, A - B},
      {"|", PA | PB, A | B},
      {"&", PA & PB, A & B},
      {"<<", PA << Count, A << Count},
      {">>", PA >> Count, A >> Count},
      {"+=", UInt128{PA} += PB, A + B},
      {"-=", UInt128{PA} -= PB, A - B},
      {"|=", UInt128{PA} |= PB, A | B},
      {"<<=", UInt128{PA} <<= Count, A << Count},
      {">>=", UInt128{PA} >>= Count, A >> Count},
      {"++", ++UInt128{PA}, A + 1},
      {"full product of the low words",
       MultiplyFull(static_cast<std::uint64_t>(A), static_cast<std::uint64_t>(B)),
       Builtin{static_cast<std::uint64_t>(A)} * static_cast<std::uint64_t>(B)},
  };
  for (const auto& [Operation, Got, Expected] : Results) {
    if (ToBuiltin(Got) != Expected) {
      ADD_FAILURE() << THex{A} << ' ' << Operation << ' ' << THex{B} << " (shift " << Count
                    << "): " << THex{ToBuiltin(Got)} << ", builtin " << THex{Expected};
      return false;
    }
  }
  const bool Compared = (PA == PB) == (A == B) && (PA != PB) == (A != B) && (PA < PB) == (A < B) &&
                        (PA <= PB) == (A <= B) && (PA > PB) == (A > B) && (PA >= PB) == (A >= B);
  int Length = 0;
  // Counts the shifts needed to reach zero: 0 for 0, 64 for 2^63 and 128 when the top bit is set.
  for (Builtin Rest = A; Rest != 0; Rest >>= 1) ++Length;
  if (!Compared || BitLength(PA) != Length ||
      static_cast<std::uint64_t>(PA) != static_cast<std::uint64_t>(A)) {
    ADD_FAILURE() << "comparison, bit length or low word of " << THex{A} << " and " << THex{B};
    return false;
  }
  return true;
}

// The quotient and remainder of A by Divisor are the builtin's.
bool DividesAsBuiltin(Builtin A, std::uint64_t Divisor) {
  // No remainder can be kOnes, as it is less than a divisor of at most kOnes. A DivideBy64 that
  // never wrote the remainder would therefore be caught.
  std::uint64_t Remainder = kOnes;
  const UInt128 Quotient = DivideBy64(Portable(A), Divisor, Remainder);
  if (ToBuiltin(Quotient) != A / Divisor || Remainder != A % Divisor) {
    ADD_FAILURE() << THex{A} << " / " << std::hex << Divisor << ": " << THex{ToBuiltin(Quotient)}
                  << " rest " << Remainder << ", builtin " << THex{A / Divisor} << " rest "
                  << static_cast<std::uint64_t>(A % Divisor);
    return false;
  }
  return true;
}

TEST(UInt128, ArithmeticOfTheEdgeValuesIsTheBuiltins) {
  const std::vector<Builtin> Values = EdgeValues();
  int Failures = 0;
  for (const Builtin A : Values) {
    for (const Builtin B : Values) Failures += !SameAsBuiltin(A, B, 0);
    // The counts lie at and beside the 32- and 64-bit boundaries, where bits move from one word to
    // the other. A serves as both operands because shifts ignore B.
    for (const int Count : {0, 1, 31, 32, 33, 63, 64, 65, 96, 127})
      Failures += !SameAsBuiltin(A, A, Count);
    if (Failures > 10) break;
  }
  EXPECT_EQ(Failures, 0);
}

TEST(UInt128, DivisionOfTheEdgeValuesIsTheBuiltins) {
  int Failures = 0;
  for (const std::uint64_t Divisor : kEdgeWords) {
    // Dividing by zero is undefined for the builtin too, so there is nothing to compare with.
    if (Divisor == 0) continue;
    for (const Builtin A : EdgeValues()) Failures += !DividesAsBuiltin(A, Divisor);
    // Quotients that just fit the lower word (the high word's remainder is Divisor - 1), and that
    // just pass it.
    const Builtin Largest = Builtin{Divisor} * kOnes + (Divisor - 1);
    // For Divisor 3, Largest is 3 * 2^64 - 1, with quotient 2^64 - 1 and remainder 2; one more
    // gives quotient 2^64 and remainder 0.
    for (const Builtin A : {Largest, Largest - 1, Largest - Divisor, Largest + 1})
      Failures += !DividesAsBuiltin(A, Divisor);
    if (Failures > 10) break;
  }
  EXPECT_EQ(Failures, 0);
}

TEST(UInt128, RandomArithmeticIsTheBuiltins) {
  TRandomWords Random(128);
  int Failures = 0;
  for (int Round = 0; Round < 300000 && Failures <= 10; ++Round) {
    const Builtin A = Random.Value();
    // Two independent draws would hardly ever be equal, so every fourth round repeats A to
    // exercise equality and a difference of zero.
    const Builtin B = Round % 4 == 0 ? A : Random.Value();
    Failures += !SameAsBuiltin(A, B, Random.Count());
    const std::uint64_t Divisor = Random.Word();
    if (Divisor != 0) Failures += !DividesAsBuiltin(A, Divisor);
    // Dividends whose quotient fills the lower word: Divisor * Q + R with the high word below it.
    if (Divisor != 0) {
      // Being less than Divisor, Rest is exactly the remainder to expect, and the random word
      // multiplied below is the quotient.
      const std::uint64_t Rest = Random.Word() % Divisor;
      Failures += !DividesAsBuiltin(Builtin{Divisor} * Random.Word() + Rest, Divisor);
    }
  }
  EXPECT_EQ(Failures, 0);
}

} // namespace
