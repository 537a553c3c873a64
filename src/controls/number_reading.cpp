#include "controls/number_reading.h"

#include "rtl/errors.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// 10^0 .. 10^27: every one of them is exact in a 64-bit significand (5^27 < 2^64).
constexpr int kMaxExactPower = 27;
constexpr std::array<Extended, kMaxExactPower + 1> kExactPow10 = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

constexpr int kMaxFinitePower = 4932;

// Scaling beyond the exact powers runs in binary128, whose 113-bit significand makes the one
// final rounding to 64 bits the only one that counts.
using Wide = __float128;

// 10^K for 0 <= K <= kMaxFinitePower; each of its few multiplications is exact or nearly so.
Wide WidePow10(int K) {
  Wide Result = 1;
  Wide Power = 10;
  for (;;) {
    if (K & 1) Result *= Power;
    K >>= 1;
    if (K == 0) return Result;
    Power *= Power;
  }
}

// Rounds a wide value to Extended, raising EOverflow where it passes the range.
Extended ToExtended(Wide Value) {
  const auto Result = static_cast<Extended>(Value);
  if (std::isinf(Result)) throw EOverflow();
  return Result;
}

// Value * 10^K, rounded once to Extended.
Extended Scale(Wide Value, std::int64_t K) {
  if (K > 0) {
    // Value is a whole number of at least 1 here, so a power beyond the range overflows it too.
    if (K > kMaxFinitePower) throw EOverflow();
    Value *= WidePow10(static_cast<int>(K));
  } else if (K < 0) {
    // Divide in steps so that a long digit string with a deep negative exponent keeps its value.
    for (; K < -4096 && Value != 0; K += 4096) Value /= WidePow10(4096);
    Value /= WidePow10(static_cast<int>(-K));
  }
  return ToExtended(Value);
}

// The digits of a number taken as one integer. The first 19 significant digits are gathered
// exactly in 64 bits, further ones in blocks of up to 19 in the wide type, which holds 34 digits
// exactly and keeps the rounding of longer strings far below the last bit of an Extended.
class TDigitAccumulator {
public:
  void Add(int Digit) {
    if (FSignificant < 19) {
      if (FSignificant == 0 && Digit == 0) return;
      FHead = FHead * 10 + static_cast<std::uint64_t>(Digit);
      ++FSignificant;
      return;
    }
    FBlock = FBlock * 10 + static_cast<std::uint64_t>(Digit);
    if (++FBlockDigits == 19) Flush();
  }

  // True while the value is the exact 64-bit integer Head().
  bool Small() const { return !FLong && FBlockDigits == 0; }
  std::uint64_t Head() const { return FHead; }

  Wide Value() {
    Flush();
    return FLong ? FValue : static_cast<Wide>(FHead);
  }

private:
  void Flush() {
    if (FBlockDigits == 0) return;
    if (!FLong) FValue = static_cast<Wide>(FHead);
    FLong = true;
    FValue = FValue * static_cast<Wide>(kExactPow10[FBlockDigits]) + static_cast<Wide>(FBlock);
    ToExtended(FValue); // the value passes the range while it is read, not only when scaled
    FBlock = 0;
    FBlockDigits = 0;
  }

  std::uint64_t FHead = 0;
  int FSignificant = 0;
  std::uint64_t FBlock = 0;
  int FBlockDigits = 0;
  bool FLong = false;
  Wide FValue = 0;
};

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Exponents beyond this cannot change the outcome (overflow or zero) and must not wrap.
constexpr std::int64_t kExponentLimit = 1'000'000;

} // namespace

Extended ParseDecimal(std::string_view Text, int& ErrorPos) {
  if (const auto Nul = Text.find('\0'); Nul != std::string_view::npos) Text = Text.substr(0, Nul);
  const std::size_t Length = Text.size();
  std::size_t I = 0;
  bool Negative = false;
  TDigitAccumulator Digits;
  std::int64_t FractionDigits = 0;
  std::int64_t Exponent = 0;

  // A position 0 would read as "accepted"; texts of 2^31 bytes and more are not fields.
  auto RejectAt = [&](std::size_t Position) {
    ErrorPos = Position > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(Position);
  };
  auto Result = [&] {
    const std::int64_t K = Exponent - FractionDigits;
    Extended Value = 0;
    if (Digits.Small() && K >= -kMaxExactPower && K <= kMaxExactPower) {
      // Exact powers: one rounding, no wide arithmetic on the common path.
      Value = static_cast<Extended>(Digits.Head());
      if (K > 0) Value *= kExactPow10[K];
      if (K < 0) Value /= kExactPow10[-K];
    } else if (Digits.Small() && Digits.Head() == 0) {
      Value = 0;
    } else {
      Value = Scale(Digits.Value(), K);
    }
    return Negative ? -Value : Value;
  };

  ErrorPos = 0;
  if (Length == 0) {
    RejectAt(1);
    return 0;
  }
  while (I < Length && Text[I] == ' ') ++I;
  if (I < Length && (Text[I] == '+' || Text[I] == '-')) Negative = Text[I++] == '-';
  if (I == Length) {
    RejectAt(Length + 1);
    return Result();
  }
  for (; I < Length && IsDigit(Text[I]); ++I) Digits.Add(Text[I] - '0');
  if (I < Length && Text[I] == '.') {
    for (++I; I < Length && IsDigit(Text[I]); ++I) {
      Digits.Add(Text[I] - '0');
      ++FractionDigits;
    }
  }
  if (I < Length && (Text[I] == 'e' || Text[I] == 'E')) {
    ++I;
    bool NegativeExponent = false;
    if (I < Length && (Text[I] == '+' || Text[I] == '-')) NegativeExponent = Text[I++] == '-';
    if (I == Length || !IsDigit(Text[I])) {
      RejectAt(I == Length ? Length + 1 : I + 1);
      return Result();
    }
    for (; I < Length && IsDigit(Text[I]); ++I) {
      if (Exponent < kExponentLimit) Exponent = Exponent * 10 + (Text[I] - '0');
    }
    if (NegativeExponent) Exponent = -Exponent;
  }
  if (I < Length) RejectAt(I + 1);
  return Result();
}

double TextToNumber(std::string_view Text) {
  // Field texts fit the buffer on the stack; only long pastes need the heap.
  char Small[64];
  std::string Large;
  char* Kept = Small;
  if (Text.size() > sizeof Small) {
    Large.resize(Text.size());
    Kept = Large.data();
  }
  std::size_t Count = 0;
  for (const char C : Text) {
    if (IsDigit(C) || C == '-' || C == '.') Kept[Count++] = C;
  }
  if (Count == 0) return 0;
  if (Kept[Count - 1] == '-') {
    std::memmove(Kept + 1, Kept, Count - 1);
    Kept[0] = '-';
  }
  int ErrorPos = 0;
  const Extended Value = ParseDecimal(std::string_view(Kept, Count), ErrorPos);
  // The conversion comes before the acceptance test, so a rejected text can overflow too.
  const double Result = static_cast<double>(Value);
  if (std::isinf(Result)) throw EOverflow();
  return ErrorPos == 0 ? Result : 0;
}

std::int64_t CastSuji(double Value, TCastMode Mode) {
  if (std::isnan(Value)) throw EInvalidOp();
  double Whole = std::trunc(Value);
  if (Mode == cmRound) {
    // Whole numbers below 2^53 and their distance to Value are exact in a double, so the halfway
    // test is exact too; it does not depend on the rounding mode in force.
    const double Rest = std::fabs(Value - Whole);
    if (Rest > 0.5 || (Rest == 0.5 && std::fmod(Whole, 2) != 0)) Whole += Value < 0 ? -1 : 1;
  }
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (!(Whole < kTwoTo63 && Whole >= -kTwoTo63)) throw EInvalidOp();
  return static_cast<std::int64_t>(Whole);
}
