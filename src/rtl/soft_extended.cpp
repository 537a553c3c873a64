#include "rtl/soft_extended.h"

#include <bit>

namespace {

constexpr int kBias = 16383;
constexpr int kMaxBiased = 0x7FFF; // infinities and NaNs
// The weight of a denormal's lowest bit: 2^(1 - bias - 63).
constexpr int kMinLsb = 1 - kBias - 63;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// What the x87 gives for an invalid operation with masked exceptions: the negative quiet NaN
// "real indefinite".
constexpr TExtendedBits kIndefinite{0xFFFF, kIntegerBit | kQuietBit};

// A finite value as Negative, Significand * 2^Exponent; the significand of a non-zero value has
// its top bit set, denormals included.
struct TUnpacked {
  bool Negative;
  int Exponent;
  std::uint64_t Significand;
};

int Biased(TExtendedBits Bits) { return Bits.SignExponent & 0x7FFF; }
bool Negative(TExtendedBits Bits) { return (Bits.SignExponent & 0x8000) != 0; }
bool IsNanBits(TExtendedBits Bits) {
  return Biased(Bits) == kMaxBiased && (Bits.Significand << 1) != 0;
}
bool IsInfBits(TExtendedBits Bits) {
  return Biased(Bits) == kMaxBiased && (Bits.Significand << 1) == 0;
}
bool IsZeroBits(TExtendedBits Bits) { return Biased(Bits) == 0 && Bits.Significand == 0; }
// A non-zero exponent without the integer bit: pseudo-NaNs, pseudo-infinities and unnormals,
// pseudo-zeros among them. The x87 (since the 387) refuses them as operands: arithmetic gives the
// indefinite, comparisons are unordered, conversions give the target's indefinite.
bool IsUnsupportedBits(TExtendedBits Bits) {
  return Biased(Bits) != 0 && (Bits.Significand & kIntegerBit) == 0;
}

// A pseudo-denormal (exponent 0 with the integer bit) has the value of the same significand
// with exponent 1, and the x87 reads it so: a result made from it is normal.
TExtendedBits Canonical(TExtendedBits Bits) {
  if (Biased(Bits) == 0 && (Bits.Significand & kIntegerBit) != 0) Bits.SignExponent |= 1;
  return Bits;
}

TUnpacked Unpack(TExtendedBits Bits) {
  const int Biased = ::Biased(Bits);
  int Exponent = Biased == 0 ? kMinLsb : Biased - kBias - 63;
  std::uint64_t Significand = Bits.Significand;
  if (Significand != 0) {
    const int Lead = std::countl_zero(Significand);
    Significand <<= Lead;
    Exponent -= Lead;
  }
  return {Negative(Bits), Exponent, Significand};
}

TExtendedBits Signed(bool Negative, int Biased, std::uint64_t Significand) {
  return {static_cast<std::uint16_t>((Negative ? 0x8000 : 0) | Biased), Significand};
}

TExtendedBits Zero(bool Negative) { return Signed(Negative, 0, 0); }
TExtendedBits Infinity(bool Negative) { return Signed(Negative, kMaxBiased, kIntegerBit); }

// Takes two operands as the x87 does: false if either is unsupported, else both canonical.
bool ReadOperands(TExtendedBits& A, TExtendedBits& B) {
  if (IsUnsupportedBits(A) || IsUnsupportedBits(B)) return false;
  A = Canonical(A);
  B = Canonical(B);
  return true;
}

// An operation on a NaN gives a quiet NaN, chosen as the x87 chooses: a quiet one before a
// signalling one, else the one with the larger significand, and of two equal ones the positive.
TExtendedBits PropagateNan(TExtendedBits A, TExtendedBits B) {
  TExtendedBits Result = A;
  if (!IsNanBits(A)) {
    Result = B;
  } else if (IsNanBits(B)) {
    const bool QuietA = (A.Significand & kQuietBit) != 0;
    const bool QuietB = (B.Significand & kQuietBit) != 0;
    if (QuietA != QuietB ? QuietB : B.Significand > A.Significand) Result = B;
    if (A.Significand == B.Significand) Result.SignExponent &= A.SignExponent & B.SignExponent;
  }
  Result.Significand |= kQuietBit;
  return Result;
}

// Rounds Magnitude * 2^Exponent (plus a non-zero remainder below its lowest bit when Sticky) to
// Precision bits, ties to even, with no lowest bit below 2^MinLsb. Gives the rounded significand
// and sets Lsb to the weight of its lowest bit; the significand may come out as 2^Precision.
UInt128 RoundBits(UInt128 Magnitude, int Exponent, bool Sticky, int Precision, int MinLsb,
                  int& Lsb) {
  const int MsbExponent = Exponent + BitLength(Magnitude) - 1;
  Lsb = MsbExponent - (Precision - 1) > MinLsb ? MsbExponent - (Precision - 1) : MinLsb;
  const int Shift = Lsb - Exponent;
  if (Shift <= 0) return Magnitude << -Shift;
  UInt128 Kept = 0;
  bool Half = false;
  bool Rest = Sticky;
  if (Shift <= 128) {
    Kept = Shift == 128 ? 0 : Magnitude >> Shift;
    Half = ((Magnitude >> (Shift - 1)) & 1) != 0;
    const UInt128 Below = Shift == 1 ? 0 : Magnitude << (129 - Shift);
    Rest = Rest || Below != 0;
  } else {
    Rest = Rest || Magnitude != 0;
  }
  if (Half && (Rest || (Kept & 1) != 0)) ++Kept;
  return Kept;
}

// The ordering of magnitudes follows the bits: exponent first, then significand.
UInt128 MagnitudeKey(TExtendedBits Bits) {
  return (UInt128{static_cast<std::uint16_t>(Biased(Bits))} << 64) | Bits.Significand;
}

} // namespace

SoftExtended SoftExtended::Round(bool Negative, UInt128 Magnitude, int Exponent, bool Sticky) {
  if (Magnitude == 0) return SoftExtended(Zero(Negative));
  int Lsb = 0;
  UInt128 Significand = RoundBits(Magnitude, Exponent, Sticky, 64, kMinLsb, Lsb);
  if ((Significand >> 64) != 0) {
    Significand >>= 1;
    ++Lsb;
  }
  if (Significand == 0) return SoftExtended(Zero(Negative));
  const auto Bits = static_cast<std::uint64_t>(Significand);
  if ((Bits & kIntegerBit) == 0) return SoftExtended(Signed(Negative, 0, Bits)); // denormal
  const int Biased = Lsb + 63 + kBias;
  if (Biased >= kMaxBiased) return SoftExtended(Infinity(Negative));
  return SoftExtended(Signed(Negative, Biased, Bits));
}

namespace {

// A non-zero integer needs no rounding: 64 bits fit the significand.
TExtendedBits FromMagnitude(bool Negative, std::uint64_t Magnitude) {
  if (Magnitude == 0) return Zero(Negative);
  const int Lead = std::countl_zero(Magnitude);
  return Signed(Negative, kBias + 63 - Lead, Magnitude << Lead);
}

} // namespace

SoftExtended::SoftExtended(long long Value) {
  // Through unsigned, so that the smallest 64-bit integer keeps its magnitude.
  const auto Magnitude =
      Value < 0 ? 0 - static_cast<std::uint64_t>(Value) : static_cast<std::uint64_t>(Value);
  FBits = FromMagnitude(Value < 0, Magnitude);
}

SoftExtended::SoftExtended(unsigned long long Value) : FBits(FromMagnitude(false, Value)) {}

SoftExtended::SoftExtended(double Value) {
  const std::uint64_t Bits = std::bit_cast<std::uint64_t>(Value);
  const bool Negative = (Bits >> 63) != 0;
  const auto Biased = static_cast<int>((Bits >> 52) & 0x7FF);
  const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << 52) - 1);
  if (Biased == 0x7FF) {
    FBits = Fraction == 0 ? Infinity(Negative)
                          : Signed(Negative, kMaxBiased, kIntegerBit | kQuietBit | Fraction << 11);
    return;
  }
  if (Biased == 0) {
    *this = Round(Negative, Fraction, -1074);
    return;
  }
  *this = Round(Negative, Fraction | std::uint64_t{1} << 52, Biased - 1075);
}

SoftExtended::operator double() const {
  // The double's indefinite: negative, quiet, nothing else.
  if (IsUnsupportedBits(FBits)) return std::bit_cast<double>(std::uint64_t{0xFFF8} << 48);
  const bool Negative = ::Negative(FBits);
  if (IsNanBits(FBits)) {
    return std::bit_cast<double>(std::uint64_t{Negative} << 63 | std::uint64_t{0x7FF} << 52 |
                                 std::uint64_t{1} << 51 | (FBits.Significand << 1) >> 12);
  }
  if (IsInfBits(FBits)) {
    return std::bit_cast<double>(std::uint64_t{Negative} << 63 | std::uint64_t{0x7FF} << 52);
  }
  const std::uint64_t Sign = std::uint64_t{Negative} << 63;
  // The common case, a normal double: drop 11 bits, ties to even.
  const int Unbiased = Biased(FBits) - kBias;
  if (Unbiased >= -1022 && Unbiased <= 1023 && (FBits.Significand & kIntegerBit) != 0) {
    std::uint64_t Significand = FBits.Significand >> 11;
    const std::uint64_t Rest = FBits.Significand & 0x7FF;
    if (Rest > 0x400 || (Rest == 0x400 && (Significand & 1) != 0)) ++Significand;
    auto Exponent = static_cast<std::uint64_t>(Unbiased + 1023);
    if (Significand >> 53 != 0) {
      Significand >>= 1;
      ++Exponent;
    }
    if (Exponent >= 0x7FF) return std::bit_cast<double>(Sign | std::uint64_t{0x7FF} << 52);
    return std::bit_cast<double>(Sign | Exponent << 52 |
                                 (Significand & ((std::uint64_t{1} << 52) - 1)));
  }
  const TUnpacked A = Unpack(FBits);
  if (A.Significand == 0) return std::bit_cast<double>(Sign);
  int Lsb = 0;
  auto Significand =
      static_cast<std::uint64_t>(RoundBits(A.Significand, A.Exponent, false, 53, -1074, Lsb));
  if (Significand >> 53 != 0) {
    Significand >>= 1;
    ++Lsb;
  }
  if (Significand >> 52 == 0) return std::bit_cast<double>(Sign | Significand); // denormal or zero
  const int Biased = Lsb + 52 + 1023;
  if (Biased >= 0x7FF) return std::bit_cast<double>(Sign | std::uint64_t{0x7FF} << 52);
  return std::bit_cast<double>(Sign | std::uint64_t(Biased) << 52 |
                               (Significand & ((std::uint64_t{1} << 52) - 1)));
}

SoftExtended::operator long long() const {
  constexpr auto kIndefiniteInteger = static_cast<long long>(kIntegerBit);
  if (Biased(FBits) == kMaxBiased || IsUnsupportedBits(FBits)) return kIndefiniteInteger;
  const TUnpacked A = Unpack(FBits);
  if (A.Significand == 0 || A.Exponent <= -64) return 0;
  if (A.Exponent >= 0) return kIndefiniteInteger; // 2^63 and beyond; -2^63 is the same bits
  const std::uint64_t Magnitude = A.Significand >> -A.Exponent;
  return A.Negative ? static_cast<long long>(0 - Magnitude) : static_cast<long long>(Magnitude);
}

SoftExtended operator+(SoftExtended A, SoftExtended B) {
  if (!ReadOperands(A.FBits, B.FBits)) return SoftExtended(kIndefinite);
  if (IsNanBits(A.FBits) || IsNanBits(B.FBits)) return SoftExtended(PropagateNan(A.FBits, B.FBits));
  if (IsInfBits(A.FBits)) {
    if (IsInfBits(B.FBits) && Negative(A.FBits) != Negative(B.FBits))
      return SoftExtended(kIndefinite);
    return A;
  }
  if (IsInfBits(B.FBits)) return B;
  if (IsZeroBits(A.FBits) && IsZeroBits(B.FBits))
    return SoftExtended(Zero(Negative(A.FBits) && Negative(B.FBits)));
  if (IsZeroBits(A.FBits)) return B;
  if (IsZeroBits(B.FBits)) return A;

  TUnpacked X = Unpack(A.FBits);
  TUnpacked Y = Unpack(B.FBits);
  if (Y.Exponent > X.Exponent || (Y.Exponent == X.Exponent && Y.Significand > X.Significand)) {
    const TUnpacked T = X;
    X = Y;
    Y = T;
  }
  // 62 spare bits below both significands keep an aligned sum exact or leave a sticky bit far
  // below the rounding place; the top stays clear so that a sum cannot carry out.
  const UInt128 Larger = UInt128{X.Significand} << 62;
  UInt128 Smaller = UInt128{Y.Significand} << 62;
  const int Distance = X.Exponent - Y.Exponent;
  bool Sticky = false;
  if (Distance >= 128) {
    Sticky = true;
    Smaller = 0;
  } else if (Distance > 0) {
    Sticky = (Smaller << (128 - Distance)) != 0;
    Smaller >>= Distance;
  }
  const int Exponent = X.Exponent - 62;
  if (X.Negative == Y.Negative)
    return SoftExtended::Round(X.Negative, Larger + Smaller, Exponent, Sticky);
  // A lost remainder of the subtrahend borrows one from the kept bits and stays sticky.
  const UInt128 Difference = Larger - Smaller - (Sticky ? 1 : 0);
  if (Difference == 0 && !Sticky) return SoftExtended(Zero(false));
  return SoftExtended::Round(X.Negative, Difference, Exponent, Sticky);
}

SoftExtended operator-(SoftExtended A, SoftExtended B) {
  if (!ReadOperands(A.FBits, B.FBits)) return SoftExtended(kIndefinite);
  // A NaN keeps its sign; only a number is negated.
  if (IsNanBits(A.FBits) || IsNanBits(B.FBits)) return SoftExtended(PropagateNan(A.FBits, B.FBits));
  return A + (-B);
}

SoftExtended operator*(SoftExtended A, SoftExtended B) {
  if (!ReadOperands(A.FBits, B.FBits)) return SoftExtended(kIndefinite);
  if (IsNanBits(A.FBits) || IsNanBits(B.FBits)) return SoftExtended(PropagateNan(A.FBits, B.FBits));
  const bool Negative = ::Negative(A.FBits) != ::Negative(B.FBits);
  if (IsInfBits(A.FBits) || IsInfBits(B.FBits)) {
    if (IsZeroBits(A.FBits) || IsZeroBits(B.FBits)) return SoftExtended(kIndefinite);
    return SoftExtended(Infinity(Negative));
  }
  if (IsZeroBits(A.FBits) || IsZeroBits(B.FBits)) return SoftExtended(Zero(Negative));
  const TUnpacked X = Unpack(A.FBits);
  const TUnpacked Y = Unpack(B.FBits);
  return SoftExtended::Round(Negative, MultiplyFull(X.Significand, Y.Significand),
                             X.Exponent + Y.Exponent);
}

SoftExtended operator/(SoftExtended A, SoftExtended B) {
  if (!ReadOperands(A.FBits, B.FBits)) return SoftExtended(kIndefinite);
  if (IsNanBits(A.FBits) || IsNanBits(B.FBits)) return SoftExtended(PropagateNan(A.FBits, B.FBits));
  const bool Negative = ::Negative(A.FBits) != ::Negative(B.FBits);
  if (IsInfBits(A.FBits)) {
    return SoftExtended(IsInfBits(B.FBits) ? kIndefinite : Infinity(Negative));
  }
  if (IsInfBits(B.FBits)) return SoftExtended(Zero(Negative));
  if (IsZeroBits(B.FBits)) {
    return SoftExtended(IsZeroBits(A.FBits) ? kIndefinite : Infinity(Negative));
  }
  if (IsZeroBits(A.FBits)) return SoftExtended(Zero(Negative));
  const TUnpacked X = Unpack(A.FBits);
  const TUnpacked Y = Unpack(B.FBits);
  // A quotient of 64 or 65 bits, then two more bits and the remainder's sticky bit, so that the
  // rounding place always has bits below it.
  std::uint64_t Remainder = 0;
  UInt128 Quotient = DivideBy64(UInt128{X.Significand} << 64, Y.Significand, Remainder);
  for (int Bit = 0; Bit < 2; ++Bit) {
    Quotient <<= 1;
    // Twice the remainder may pass 64 bits: compare it with the divisor as R >= D - R.
    const std::uint64_t Rest = Y.Significand - Remainder;
    if (Remainder >= Rest) {
      Remainder -= Rest;
      Quotient |= 1;
    } else {
      Remainder <<= 1;
    }
  }
  return SoftExtended::Round(Negative, Quotient, X.Exponent - Y.Exponent - 66, Remainder != 0);
}

std::partial_ordering operator<=>(SoftExtended A, SoftExtended B) {
  if (!ReadOperands(A.FBits, B.FBits)) return std::partial_ordering::unordered;
  if (IsNanBits(A.FBits) || IsNanBits(B.FBits)) return std::partial_ordering::unordered;
  if (IsZeroBits(A.FBits) && IsZeroBits(B.FBits)) return std::partial_ordering::equivalent;
  const bool NegA = Negative(A.FBits);
  const bool NegB = Negative(B.FBits);
  if (NegA != NegB) return NegA ? std::partial_ordering::less : std::partial_ordering::greater;
  const UInt128 KeyA = MagnitudeKey(A.FBits);
  const UInt128 KeyB = MagnitudeKey(B.FBits);
  if (KeyA == KeyB) return std::partial_ordering::equivalent;
  return (KeyA < KeyB) != NegA ? std::partial_ordering::less : std::partial_ordering::greater;
}

bool operator==(SoftExtended A, SoftExtended B) { return (A <=> B) == 0; }

SoftExtended RoundToIntegral(SoftExtended A) {
  if (IsUnsupportedBits(A.FBits)) return SoftExtended(kIndefinite);
  A.FBits = Canonical(A.FBits);
  if (IsNanBits(A.FBits)) return SoftExtended(PropagateNan(A.FBits, A.FBits));
  if (IsInfBits(A.FBits) || IsZeroBits(A.FBits)) return A;
  const TUnpacked X = Unpack(A.FBits);
  if (X.Exponent >= 0) return A;
  int Lsb = 0;
  const UInt128 Whole = RoundBits(X.Significand, X.Exponent, false, 128, 0, Lsb);
  return SoftExtended::Round(X.Negative, Whole, 0);
}
