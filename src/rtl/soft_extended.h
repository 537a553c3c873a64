#pragma once

#include "rtl/uint128.h"

#include <compare>
#include <cstdint>

// The bits of an 80-bit extended value as the x87 stores them: sign and 15-bit biased exponent,
// then the 64-bit significand with its explicit integer bit.
struct TExtendedBits {
  std::uint16_t SignExponent = 0;
  std::uint64_t Significand = 0;

  bool operator==(const TExtendedBits&) const = default;
};

// The 80-bit extended format computed with integer arithmetic, so that every CPU gives the bits
// an x87 gives with 64-bit precision, rounding to nearest (ties to even) and all exceptions
// masked: denormals and gradual underflow, overflow to infinity, the x87's default NaN for
// invalid operations. Conversions from integers and doubles are exact. Encodings that no
// operation gives take the x87's meaning too: pseudo-denormals are denormals, and pseudo-zeros,
// pseudo-NaNs, pseudo-infinities and unnormals are invalid operands.
class SoftExtended {
public:
  using UInt128 = ::UInt128;

  constexpr SoftExtended() = default;
  // Exact, like the hardware's integer and double loads.
  SoftExtended(int Value) : SoftExtended(static_cast<long long>(Value)) {}
  SoftExtended(long Value) : SoftExtended(static_cast<long long>(Value)) {}
  SoftExtended(long long Value);
  SoftExtended(unsigned long long Value);
  SoftExtended(unsigned long Value) : SoftExtended(static_cast<unsigned long long>(Value)) {}
  SoftExtended(unsigned Value) : SoftExtended(static_cast<unsigned long long>(Value)) {}
  SoftExtended(double Value);

  static constexpr SoftExtended FromBits(TExtendedBits Bits) { return SoftExtended(Bits); }
  constexpr TExtendedBits Bits() const { return FBits; }

  // Sign * Magnitude * 2^Exponent, rounded once to the format; Sticky tells that bits below
  // Magnitude's lowest one were lost (they must lie below its two lowest places).
  static SoftExtended Round(bool Negative, UInt128 Magnitude, int Exponent, bool Sticky = false);

  // Rounded to nearest, ties to even; beyond the double range an infinity.
  explicit operator double() const;
  // Truncated toward zero, like a C cast; outside the 64-bit range (and for NaN) the x87's
  // integer indefinite, the smallest 64-bit integer.
  explicit operator long long() const;
  explicit operator long() const { return static_cast<long>(static_cast<long long>(*this)); }

  friend SoftExtended operator+(SoftExtended A, SoftExtended B);
  friend SoftExtended operator-(SoftExtended A, SoftExtended B);
  friend SoftExtended operator*(SoftExtended A, SoftExtended B);
  friend SoftExtended operator/(SoftExtended A, SoftExtended B);
  friend SoftExtended operator-(SoftExtended A) {
    A.FBits.SignExponent ^= 0x8000;
    return A;
  }
  SoftExtended& operator+=(SoftExtended B) { return *this = *this + B; }
  SoftExtended& operator-=(SoftExtended B) { return *this = *this - B; }
  SoftExtended& operator*=(SoftExtended B) { return *this = *this * B; }
  SoftExtended& operator/=(SoftExtended B) { return *this = *this / B; }

  // IEEE comparison: zeros of both signs are equal, NaN is unordered.
  friend bool operator==(SoftExtended A, SoftExtended B);
  friend std::partial_ordering operator<=>(SoftExtended A, SoftExtended B);

  friend bool IsInfinite(SoftExtended A) {
    return (A.FBits.SignExponent & 0x7FFF) == 0x7FFF && A.FBits.Significand == kIntegerBit;
  }
  // NaNs, and the encodings the x87 refuses as operands (a non-zero exponent without the
  // integer bit), which compare unordered as NaNs do.
  friend bool IsNan(SoftExtended A) {
    const int Biased = A.FBits.SignExponent & 0x7FFF;
    return (Biased == 0x7FFF && A.FBits.Significand != kIntegerBit) ||
           (Biased != 0 && (A.FBits.Significand & kIntegerBit) == 0);
  }
  friend bool SignBit(SoftExtended A) { return (A.FBits.SignExponent & 0x8000) != 0; }
  // The nearest whole number, ties to even (the x87's frndint in its default mode).
  friend SoftExtended RoundToIntegral(SoftExtended A);

private:
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

  explicit constexpr SoftExtended(TExtendedBits Bits) : FBits(Bits) {}

  TExtendedBits FBits;
};
