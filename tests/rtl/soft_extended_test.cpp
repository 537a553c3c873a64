#include "rtl/extended.h"
#include "rtl/soft_extended.h"
#include "support/random_extended.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <tuple>
#include <utility>

namespace {

using Soft = SoftExtended;

// The significand carries its integer bit explicitly in bit 63, so a normal number or an infinity
// must be given with kTop set. A zero exponent field goes with that bit clear.
Soft FromBits(std::uint16_t SignExponent, std::uint64_t Significand) {
  return Soft::FromBits({SignExponent, Significand});
}

// Besides being the integer bit, this is 2^63 as a number: Soft(1) / Soft(kTop) is 2^-63, one unit
// in the last place of 1.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
const Soft kOne = 1;
// The exponent field is one below that of infinity. A unit in the last place here lies 63
// exponents lower, so half a unit is a lone integer bit at 0x7FFE - 64 = 0x7FBE, the addend that
// ties to infinity in the table below.
const Soft kMax = FromBits(0x7FFE, ~std::uint64_t{0});
const Soft kMinNormal = FromBits(0x0001, kTop);
// Exponent field 0 has the same scale as field 1. That is why kMinNormal - kMinDenormal is exactly
// kTop - 1 with field 0, and adding the denormal back carries into field 1 with no rounding.
const Soft kMinDenormal = FromBits(0x0000, 1);
const Soft kInfinity = FromBits(0x7FFF, kTop);
const TExtendedBits kIndefinite{0xFFFF, 0xC000000000000000};

// The x87's answers, written out, so that these hold on a target without one.
TEST(SoftExtended, RoundsLikeTheX87) {
  const struct {
    const char* What;
    Soft Got;
    TExtendedBits Expected;
  } Cases[] = {
      {"1 + 2^-63 keeps the last bit", kOne + Soft(1) / Soft(kTop), {0x3FFF, kTop | 1}},
      {"1 + 2^-64 ties to even", kOne + Soft(1) / Soft(kTop) / 2, {0x3FFF, kTop}},
      {"1 + 3 * 2^-65 rounds up", kOne + Soft(3) / Soft(kTop) / 4, {0x3FFF, kTop | 1}},
      {"(1 + 2^-63) + 2^-64 ties to even upward",
       (kOne + Soft(1) / Soft(kTop)) + Soft(1) / Soft(kTop) / 2,
       {0x3FFF, kTop | 2}},
      {"2^64 - 1/2 ties to 2^64", Soft(~std::uint64_t{0}) + 0.5, {0x403F, kTop}},
      {"1 / 3", kOne / 3, {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
      {"2 / 3", Soft(2) / 3, {0x3FFE, 0xAAAAAAAAAAAAAAAB}},
      {"x - x is +0", Soft(5) - Soft(5), {0x0000, 0}},
      {"-0 + -0 is -0", -Soft(0) + -Soft(0), {0x8000, 0}},
      {"-0 + +0 is +0", -Soft(0) + Soft(0), {0x0000, 0}},
      {"max + max overflows", kMax + kMax, {0x7FFF, kTop}},
      {"max * -2 overflows negative", kMax * -2, {0xFFFF, kTop}},
      {"max + half an ulp ties to infinity", kMax + FromBits(0x7FBE, kTop), {0x7FFF, kTop}},
      {"max + less than half an ulp",
       kMax + FromBits(0x7FBD, ~std::uint64_t{0}),
       {0x7FFE, ~std::uint64_t{0}}},
      {"min normal / 2 is a denormal", kMinNormal / 2, {0x0000, kTop >> 1}},
      {"min denormal / 2 ties to zero", kMinDenormal / 2, {0x0000, 0}},
      {"3 * min denormal / 2 ties to even", kMinDenormal * 3 / 2, {0x0000, 2}},
      {"min normal - min denormal", kMinNormal - kMinDenormal, {0x0000, kTop - 1}},
      {"denormal + denormal carries into the normals",
       FromBits(0, kTop - 1) + kMinDenormal,
       {0x0001, kTop}},
      {"1 / 0", kOne / 0, {0x7FFF, kTop}},
      {"-1 / 0", -kOne / 0, {0xFFFF, kTop}},
      {"0 / 0 is the indefinite", Soft(0) / 0, kIndefinite},
      {"inf - inf is the indefinite", kInfinity - kInfinity, kIndefinite},
      {"inf * 0 is the indefinite", kInfinity * 0, kIndefinite},
      {"smallest 64-bit integer", Soft(std::numeric_limits<long long>::min()), {0xC03E, kTop}},
      {"largest 64-bit integer",
       Soft(std::numeric_limits<long long>::max()),
       {0x403D, 0xFFFFFFFFFFFFFFFE}},
      {"smallest double denormal", Soft(std::bit_cast<double>(std::uint64_t{1})), {0x3BCD, kTop}},
      {"2.5 rounds to 2", RoundToIntegral(Soft(2.5)), {0x4000, kTop}},
      {"3.5 rounds to 4", RoundToIntegral(Soft(3.5)), {0x4001, kTop}},
      {"-0.5 rounds to -0", RoundToIntegral(Soft(-0.5)), {0x8000, 0}},
      {"2^62 + 0.5 ties to even",
       RoundToIntegral(Soft(std::uint64_t{1} << 62) + 0.5),
       {0x403D, kTop}},
  };
  for (const auto& [What, Got, Expected] : Cases) {
    // Bits are compared because == on the values would take -0 for +0 and would fail for a NaN
    // even when it is the expected one.
    EXPECT_EQ(Got.Bits(), Expected)
        << What << ": " << std::hex << Got.Bits().SignExponent << ':' << Got.Bits().Significand;
  }
}

TEST(SoftExtended, ConvertsToDoubleAndIntegers) {
  EXPECT_EQ(static_cast<double>(kOne / 3), 1.0 / 3);
  EXPECT_EQ(static_cast<double>(kOne / 10), 0.1);
  // 2^53 + 1 ties to even; 2^53 + 1 + 2^-10 lies above the tie.
  const Soft Tie = Soft(std::uint64_t{1} << 53) + 1;
  EXPECT_EQ(static_cast<double>(Tie), 9007199254740992.0);
  EXPECT_EQ(static_cast<double>(Tie + Soft(1) / 1024), 9007199254740994.0);
  EXPECT_EQ(static_cast<double>(kMax), std::numeric_limits<double>::infinity());
  EXPECT_EQ(static_cast<double>(-kMinDenormal), 0.0);
  EXPECT_TRUE(std::signbit(static_cast<double>(-kMinDenormal)));
  // Half the smallest double denormal ties to zero; a hair more rounds up to it.
  const Soft HalfDenormal = Soft(std::bit_cast<double>(std::uint64_t{1})) / 2;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(HalfDenormal)), 0U);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(
                static_cast<double>(HalfDenormal * (kOne + Soft(1) / Soft(kTop)))),
            1U);

  EXPECT_EQ(static_cast<long long>(Soft(-2.9)), -2);
  EXPECT_EQ(static_cast<long long>(Soft(2.9)), 2);
  EXPECT_EQ(static_cast<long long>(Soft(std::numeric_limits<long long>::min())),
            std::numeric_limits<long long>::min());
  EXPECT_EQ(static_cast<long long>(Soft(9223372036854775807LL) * 2),
            std::numeric_limits<long long>::min())
      << "the integer indefinite";
}

// The hardware result of an operation on soft values, where the hardware exists.
#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
long double Hard(Soft A) { return FromExtendedBits<long double>(A.Bits()); }
#endif

// Operands beside the non-canonical ones below: each kind of canonical value.
const Soft kPartners[] = {kOne,
                          -Soft(3) / 7,
                          Soft(0),
                          -Soft(0),
                          kMinDenormal,
                          kMinNormal,
                          kMax,
                          kInfinity,
                          FromBits(0x7FFF, 0xC000000000000005),  // a quiet NaN
                          FromBits(0xFFFF, 0x8000000000000005)}; // a signalling NaN

// The encodings that no operation gives, written out as the x87 answers them, so that these
// hold on a target without one: those with a non-zero exponent and no integer bit are invalid
// operands (the indefinite of each result type, unordered, a NaN to IsNan), before any NaN
// partner; those with exponent 0 and the integer bit have the value they would have with
// exponent 1.
TEST(SoftExtended, TakesNonCanonicalEncodingsAsTheX87) {
  const struct {
    const char* What;
    TExtendedBits Bits;
  } Invalid[] = {
      {"pseudo-zero", {0x3FFF, 0}},
      {"negative pseudo-zero with the largest finite exponent", {0xFFFE, 0}},
      {"pseudo-zero with exponent 1", {0x0001, 0}},
      {"pseudo-infinity", {0x7FFF, 0}},
      {"negative pseudo-infinity", {0xFFFF, 0}},
      {"quiet pseudo-NaN", {0x7FFF, 0x4000000000000001}},
      {"signalling pseudo-NaN", {0xFFFF, 1}},
      {"unnormal one", {0x4000, 0x4000000000000000}},
      {"unnormal with all fraction bits", {0xC123, ~kTop}},
      {"unnormal with exponent 1", {0x0001, 1}},
  };
  const auto Hex = [](TExtendedBits Bits) {
    std::ostringstream Out;
    Out << std::hex << Bits.SignExponent << ':' << Bits.Significand;
    return Out.str();
  };
  for (const auto& [What, Bits] : Invalid) {
    const Soft A = Soft::FromBits(Bits);
    SCOPED_TRACE(What);
    EXPECT_EQ((kOne / A).Bits(), kIndefinite) << "a division by it";
    for (const Soft B : kPartners) {
      SCOPED_TRACE(Hex(B.Bits()));
      for (const auto& [X, Y] : {std::pair{A, B}, std::pair{B, A}}) {
        EXPECT_EQ((X + Y).Bits(), kIndefinite);
        EXPECT_EQ((X - Y).Bits(), kIndefinite);
        EXPECT_EQ((X * Y).Bits(), kIndefinite);
        EXPECT_EQ((X / Y).Bits(), kIndefinite);
        EXPECT_FALSE(X < Y || X == Y || X > Y || X <= Y || X >= Y);
        EXPECT_TRUE(X != Y);
      }
    }
    EXPECT_FALSE(A == A);
    EXPECT_EQ(RoundToIntegral(A).Bits(), kIndefinite);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(A)), 0xFFF8000000000000);
    EXPECT_EQ(static_cast<long long>(A), std::numeric_limits<long long>::min());
    EXPECT_TRUE(IsNan(A));
    EXPECT_FALSE(IsInfinite(A));
    EXPECT_EQ((-A).Bits(),
              (TExtendedBits{std::uint16_t(Bits.SignExponent ^ 0x8000), Bits.Significand}))
        << "negation only flips the sign";
#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
    const long double H = Hard(A);
    EXPECT_EQ(BitsOf(1.0L / H), kIndefinite);
    EXPECT_EQ(BitsOf(H + 1.0L), kIndefinite);
    EXPECT_TRUE(std::isnan(H));
    EXPECT_FALSE(std::isinf(H));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(H)), 0xFFF8000000000000);
#endif
  }

  const struct {
    const char* What;
    TExtendedBits Bits;
  } PseudoDenormals[] = {
      {"smallest pseudo-denormal", {0x0000, kTop}},
      {"negative pseudo-denormal", {0x8000, kTop | 1}},
      {"largest pseudo-denormal", {0x0000, ~std::uint64_t{0}}},
  };
  for (const auto& [What, Bits] : PseudoDenormals) {
    const Soft A = Soft::FromBits(Bits);
    const TExtendedBits Normal{std::uint16_t(Bits.SignExponent | 1), Bits.Significand};
    const Soft N = Soft::FromBits(Normal);
    SCOPED_TRACE(What);
    EXPECT_EQ((A + 0).Bits(), Normal) << "a sum with zero comes out normal";
    EXPECT_EQ((Soft(0) - -A).Bits(), Normal);
    EXPECT_EQ((A * 1).Bits(), Normal);
    EXPECT_TRUE(A == N);
    EXPECT_LT(FromBits(0, kTop - 1), SignBit(A) ? -A : A) << "above the largest denormal";
    for (const Soft B : kPartners) {
      SCOPED_TRACE(Hex(B.Bits()));
      for (const auto& [X, Y, M, Z] : {std::tuple{A, B, N, B}, std::tuple{B, A, B, N}}) {
        EXPECT_EQ((X + Y).Bits(), (M + Z).Bits());
        EXPECT_EQ((X - Y).Bits(), (M - Z).Bits());
        EXPECT_EQ((X * Y).Bits(), (M * Z).Bits());
        EXPECT_EQ((X / Y).Bits(), (M / Z).Bits());
        EXPECT_EQ(X <=> Y, M <=> Z);
      }
    }
    EXPECT_EQ(RoundToIntegral(A).Bits(), (TExtendedBits{std::uint16_t(Bits.SignExponent), 0}));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(A)),
              std::uint64_t{SignBit(A)} << 63);
    EXPECT_EQ(static_cast<long long>(A), 0);
    EXPECT_FALSE(IsNan(A) || IsInfinite(A));
    EXPECT_EQ((-A).Bits().Significand, Bits.Significand) << "negation keeps the encoding";
#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
    EXPECT_EQ(BitsOf(Hard(A) + 0.0L), Normal);
    EXPECT_TRUE(Hard(A) == Hard(N));
#endif
  }
}

TEST(SoftExtended, ComparesLikeIeee) {
  const Soft NaN = Soft(0) / 0;
  EXPECT_EQ(Soft(0), -Soft(0));
  EXPECT_LT(-kOne, Soft(0));
  EXPECT_LT(kMinDenormal, kMinNormal);
  EXPECT_LT(-kInfinity, -kMax);
  EXPECT_GT(kOne + Soft(1) / Soft(kTop), kOne);
  EXPECT_FALSE(NaN == NaN);
  EXPECT_FALSE(NaN < kOne || NaN > kOne || NaN <= kOne || NaN >= kOne);
  EXPECT_TRUE(IsNan(NaN));
  EXPECT_TRUE(IsInfinite(-kInfinity));
  EXPECT_FALSE(IsInfinite(kMax));
}

// Random operations near the rounding places, the denormals and the limits of the range: the
// software gives the x87's bits for each, NaNs included, and so the digest of all of them that
// the x87 gives on every target.
TEST(SoftExtended, GivesTheX87sBitsOnEveryTarget) {
  TRandomExtended Random(15);
  TDigest Digest;
  int Mismatches = 0;
  // The digest takes the software's bits before any comparison, so it is the same with and without
  // the hardware. Without it, Mismatches stays 0 and the digest alone judges.
  auto Check = [&](const char* Operation, TExtendedBits SoftBits, [[maybe_unused]] auto Hardware,
                   Soft A, Soft B) {
    Digest.Add(SoftBits.SignExponent);
    Digest.Add(SoftBits.Significand);
#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
    const TExtendedBits HardBits = BitsOf(static_cast<long double>(Hardware));
    // The count goes up for every mismatch, but only the first ten are printed.
    if (HardBits != SoftBits && ++Mismatches <= 10) {
      ADD_FAILURE() << Operation << std::hex << " of " << A.Bits().SignExponent << ':'
                    << A.Bits().Significand << " and " << B.Bits().SignExponent << ':'
                    << B.Bits().Significand << ": x87 " << HardBits.SignExponent << ':'
                    << HardBits.Significand << ", software " << SoftBits.SignExponent << ':'
                    << SoftBits.Significand;
    }
#else
    (void)Operation, (void)A, (void)B;
#endif
  };
#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
// Hard exists only under this same condition; the other definition drops its argument, so the
// calls below compile without it.
#define CLOCKSHIFT_HARD(Expression) (Expression)
#else
#define CLOCKSHIFT_HARD(Expression) 0
#endif

  for (int Round = 0; Round < 200000; ++Round) {
    // Half of the values lie around 1; for the rest the centre is itself drawn, which spreads them
    // more widely.
    const Soft A = Random.Value(Random.OneIn(2) ? 16383 : Random.ExponentNear(16383));
    const int BiasedA = A.Bits().SignExponent & 0x7FFF;
    // Partners whose sum, product or quotient lands near a rounding tie, the denormals or the
    // overflow edge.
    const int Centres[] = {BiasedA,         16383,
                           16383 - BiasedA, 0x7FFE + 16383 - BiasedA,
                           BiasedA + 16383, BiasedA + 16383 - 0x7FFE};
    // A product's biased exponent is about a + b - 16383, a quotient's a - b + 16383. With a =
    // 10000, the centre 6383 brings the product to 0 and 26383 the quotient to 0; the two with
    // 0x7FFE aim at the top. Centres outside the field's range are clamped by ExponentNear.
    const Soft B = Random.Value(Centres[Random.Below(6)]);
    Check("sum", (A + B).Bits(), CLOCKSHIFT_HARD(Hard(A) + Hard(B)), A, B);
    Check("difference", (A - B).Bits(), CLOCKSHIFT_HARD(Hard(A) - Hard(B)), A, B);
    Check("product", (A * B).Bits(), CLOCKSHIFT_HARD(Hard(A) * Hard(B)), A, B);
    Check("quotient", (A / B).Bits(), CLOCKSHIFT_HARD(Hard(A) / Hard(B)), A, B);
    Check("whole number", RoundToIntegral(A).Bits(), CLOCKSHIFT_HARD(RoundToIntegral(Hard(A))), A,
          A);
    // Packs the outcome into one number: 1 less, 2 equal, 4 greater, 0 unordered when a NaN takes
    // part.
    const unsigned Order = (A < B) | (A == B) << 1 | (A > B) << 2;
    Check(
        "comparison", Soft(Order).Bits(),
        CLOCKSHIFT_HARD((Hard(A) < Hard(B)) | (Hard(A) == Hard(B)) << 1 | (Hard(A) > Hard(B)) << 2),
        A, B);

    // Conversions: to double around its range, from any double, from and to 64-bit integers.
    const Soft C = Random.Value(15360 + static_cast<int>(Random.Below(2200)));
    // The centres run from 2^-1023 to 2^1176 and the values scatter around them, reaching double's
    // denormals and its overflow. The double's 64 bits fit the significand exactly, so they pass
    // through Check unchanged.
    Check("to double", Soft(std::bit_cast<std::uint64_t>(static_cast<double>(C))).Bits(),
          CLOCKSHIFT_HARD(std::bit_cast<std::uint64_t>(static_cast<double>(Hard(C)))), C, C);
    // Shifting right by 63 leaves 0 or the smallest denormal, shifting left by 63 leaves a zero of
    // either sign, and no shift gives any bit pattern. Shift operands are evaluated left to right,
    // which fixes the order of the draws.
    const double D =
        std::bit_cast<double>(Random.Next() >> Random.Below(2) * 63 << Random.Below(2) * 63);
    Check("from double", Soft(D).Bits(), CLOCKSHIFT_HARD(static_cast<long double>(D)), Soft(D),
          Soft(D));
    // The random shift varies the magnitude; a negative number can come only from a shift of 0.
    const auto I = static_cast<long long>(Random.Next() >> Random.Below(64));
    Check("from integer", Soft(I).Bits(), CLOCKSHIFT_HARD(static_cast<long double>(I)), Soft(I),
          Soft(I));
    const Soft E = Random.Value(16383 + static_cast<int>(Random.Below(64)));
    // The built-in cast is undefined outside the range, so such values are skipped, as are NaNs,
    // which fail both comparisons.
    if (E > Soft(-9223372036854775808.0) && E < Soft(9223372036854775808.0)) {
      Check("to integer", Soft(static_cast<long long>(E)).Bits(),
            CLOCKSHIFT_HARD(static_cast<long long>(Hard(E))), E, E);
    }
  }
#undef CLOCKSHIFT_HARD
  EXPECT_EQ(Mismatches, 0);
  // Changing the seed, the number of rounds, a draw or the order of the checks changes this value,
  // even if the arithmetic stays the same.
  EXPECT_EQ(Digest.Value(), 0x7CD1557E46C1110CULL) << std::hex << Digest.Value();
}

} // namespace
