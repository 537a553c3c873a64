#include "controls/decimal_reader.h"
#include "rtl/errors.h"
#include "rtl/extended.h"
#include "rtl/uint128.h"
#include "support/extended_reference.h"
#include "support/random_extended.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A decimal integer in base 10^9 limbs, least significant first, for texts that lie exactly
// half-way between two extended values or on the edge of the range.
class TDecimal {
public:
  explicit TDecimal(SoftExtended::UInt128 Value) {
    do {
      std::uint64_t Limb = 0;
      Value = DivideBy64(Value, kBase, Limb);
      FLimbs.push_back(static_cast<std::uint32_t>(Limb));
    } while (Value != 0);
  }

  TDecimal& operator*=(std::uint32_t Factor) {
    std::uint64_t Carry = 0;
    for (std::uint32_t& Limb : FLimbs) {
      Carry += std::uint64_t{Limb} * Factor;
      Limb = static_cast<std::uint32_t>(Carry % kBase);
      Carry /= kBase;
    }
    if (Carry != 0) FLimbs.push_back(static_cast<std::uint32_t>(Carry));
    return *this;
  }

  std::string Text() const {
    std::string Result = std::to_string(FLimbs.back());
    for (std::size_t I = FLimbs.size() - 1; I-- > 0;) {
      const std::string Limb = std::to_string(FLimbs[I]);
      Result += std::string(9 - Limb.size(), '0') + Limb;
    }
    return Result;
  }

private:
  static constexpr std::uint32_t kBase = 1'000'000'000;
  std::vector<std::uint32_t> FLimbs;
};

// Odd * 2^Power written out in decimal.
std::string Exact(SoftExtended::UInt128 Odd, int Power) {
  TDecimal Value(Odd);
  if (Power >= 0) {
    for (int I = 0; I < Power; ++I) Value *= 2;
    return Value.Text();
  }
  for (int I = 0; I < -Power; ++I) Value *= 5;
  return Value.Text() + "e-" + std::to_string(-Power);
}

// The texts of the comparison: short numbers on the one-operation path, 19 to 30 significant
// digits, values at the top of the range and among the denormals, exact ties between two
// extended values with and without a trace more, and what a field shows.
std::string RandomText(TRandomExtended& Random, int Round) {
  const std::string Sign = Random.OneIn(3) ? "-" : Random.OneIn(8) ? "+" : "";
  auto Scientific = [&](int Digits, int Exponent) {
    std::string Mantissa = Random.Digits(Digits);
    const auto Point = Random.Below(Mantissa.size() + 1);
    const int Fraction = static_cast<int>(Mantissa.size() - Point);
    Mantissa.insert(Point, ".");
    return Sign + Mantissa + "e" + std::to_string(Exponent + Fraction);
  };
  // One draw per statement, so that every compiler draws in the same order.
  const int Short = 1 + static_cast<int>(Random.Below(19));
  const int Long = 19 + static_cast<int>(Random.Below(12));
  switch (Round % 16) {
  case 0:
  case 1:
  case 2:
  case 3: return Scientific(Short, static_cast<int>(Random.Below(55)) - 27);
  case 4:
  case 5:
  case 6: return Scientific(Long, static_cast<int>(Random.Below(121)) - 60);
  case 7: {
    // Around the largest finite value, about 1.19e4932.
    const int Digits = 1 + static_cast<int>(Random.Below(30));
    return Scientific(Digits, 4932 - Digits + static_cast<int>(Random.Below(3)));
  }
  case 8: {
    // Denormals reach down to about 3.6e-4951.
    const int Digits = 1 + static_cast<int>(Random.Below(30));
    return Scientific(Digits, -4960 + static_cast<int>(Random.Below(40)) - Digits);
  }
  case 9:
  case 10:
  case 11:
  case 12: {
    // (2m + 1) * 2^k with a 64-bit m: half-way between two values of the format.
    const auto Odd = (SoftExtended::UInt128{Random.Next() | std::uint64_t{1} << 63} << 1) | 1;
    const int Power = static_cast<int>(Random.Below(140)) - 100;
    return Sign + Exact(Odd, Power) + (Random.OneIn(3) ? "1" : "");
  }
  default: {
    // What a field shows, or a paste of any of its characters.
    static constexpr char kShown[] = "0123456789-.,:/\\ ";
    std::string Text;
    for (auto Length = 1 + Random.Below(10); Length > 0; --Length)
      Text += kShown[Random.Below(sizeof kShown - 1)];
    return Text;
  }
  }
}

struct TReading {
  TExtendedBits Bits;
  int ErrorPos = 0;
  bool Overflow = false;
  std::uint64_t Number = 0; // TextToNumber's double
  bool NumberOverflow = false;

  bool operator==(const TReading&) const = default;
};

template <class T> TReading Read(const std::string& Text) {
  TReading Result;
  try {
    Result.Bits = BitsOf(ParseDecimalIn<T>(Text, Result.ErrorPos));
  } catch (const EOverflow&) {
    Result.Overflow = true;
  }
  try {
    const double Number = TextToNumberIn<T>(Text);
    std::memcpy(&Result.Number, &Number, sizeof Number);
  } catch (const EOverflow&) {
    Result.NumberOverflow = true;
  }
  return Result;
}

std::string Describe(const TReading& R) {
  std::ostringstream Out;
  Out << std::hex << R.Bits.SignExponent << ':' << R.Bits.Significand << " pos " << std::dec
      << R.ErrorPos << (R.Overflow ? " EOverflow" : "") << " number " << std::hex << R.Number
      << (R.NumberOverflow ? " EOverflow" : "");
  return Out.str();
}

// The same texts give the same bits through the x87 and through the software, and the same
// digest on every target; every accepted reading is the C library's, rounded once.
TEST(NumberReadingBits, SameOnEveryTarget) {
  TRandomExtended Random(2026);
  TDigest Digest;
  int Mismatches = 0;
  for (int Round = 0; Round < 100000; ++Round) {
    const std::string Text = RandomText(Random, Round);
    const TReading Soft = Read<SoftExtended>(Text);
    Digest.Add(std::uint64_t{Soft.Bits.SignExponent} << 32 |
               static_cast<std::uint32_t>(Soft.ErrorPos));
    Digest.Add(Soft.Bits.Significand);
    Digest.Add(Soft.Number);
    Digest.Add(Soft.Overflow | Soft.NumberOverflow << 1);
#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
    const TReading Hard = Read<long double>(Text);
    if (Hard != Soft && ++Mismatches <= 10) {
      ADD_FAILURE() << Text << ": x87 " << Describe(Hard) << ", software " << Describe(Soft);
    }
#endif
    if (Round % 16 == 0 || Round % 16 == 9 || Round % 16 == 7) {
      if (Soft.ErrorPos == 0 && !Soft.Overflow && Soft.Bits != ReferenceBits(Text) &&
          ++Mismatches <= 10)
        ADD_FAILURE() << Text << ": C library " << Describe({ReferenceBits(Text)}) << ", read "
                      << Describe(Soft);
    }
  }
  EXPECT_EQ(Mismatches, 0);
  EXPECT_EQ(Digest.Value(), 0x4C83FE8C141A969CULL) << std::hex << Digest.Value();
}

// The edge of the range written out in full: the largest finite value, and the point half an
// ulp above it from which the reading overflows (the tie goes to the even significand, which
// lies beyond the range).
TEST(NumberReadingBits, TheEdgeOfTheRangeWrittenOut) {
  const std::uint64_t AllOnes = ~std::uint64_t{0};
  const std::string Largest = Exact(AllOnes, 16320);
  const std::string Threshold = Exact((SoftExtended::UInt128{AllOnes} << 1) | 1, 16319);
  std::string BelowThreshold = Threshold;
  --BelowThreshold.back(); // it ends in 8
  ASSERT_EQ(Threshold.size(), 4933U);

  const struct {
    const std::string& Text;
    bool Overflows;
  } Cases[] = {{Largest, false}, {BelowThreshold, false}, {Threshold, true}};
  for (const auto& [Text, Overflows] : Cases) {
    int ErrorPos = -1;
    if (Overflows) {
      EXPECT_THROW(ParseDecimalIn<SoftExtended>(Text, ErrorPos), EOverflow);
      continue;
    }
    EXPECT_EQ(ParseDecimalIn<SoftExtended>(Text, ErrorPos).Bits(),
              (TExtendedBits{0x7FFE, AllOnes}));
    EXPECT_EQ(ErrorPos, 0);
  }
#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
  int ErrorPos = -1;
  EXPECT_THROW(ParseDecimalIn<long double>(Threshold, ErrorPos), EOverflow);
  EXPECT_EQ(BitsOf(ParseDecimalIn<long double>(BelowThreshold, ErrorPos)),
            (TExtendedBits{0x7FFE, AllOnes}));
#endif
}

} // namespace
