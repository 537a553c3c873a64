#pragma once

// The C library's reading of a decimal text, rounded once to the 80-bit extended format, as an
// independent judge of the number reader on every target. Where long double is the x87 format
// strtold gives it directly. Where it is binary128 (ARM64), strtold reads the text rounded
// toward zero and once more away from zero: the two differ exactly when the text is inexact in
// 113 bits, and that truncated value with a sticky bit rounds to 64 bits as the exact value does.

#include "rtl/extended.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#if !defined(CLOCKSHIFT_X87_LONG_DOUBLE) &&                                                        \
    !(defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 113)
#error "no reference reading for this long double"
#endif

inline TExtendedBits ReferenceBits(const std::string& Text) {
#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
  return BitsOf(std::strtold(Text.c_str(), nullptr));
#else
  const int Mode = std::fegetround();
  std::fesetround(FE_TOWARDZERO);
  const long double Truncated = std::strtold(Text.c_str(), nullptr);
  std::fesetround(std::signbit(Truncated) ? FE_DOWNWARD : FE_UPWARD);
  const long double Away = std::strtold(Text.c_str(), nullptr);
  std::fesetround(Mode);

  std::uint64_t Words[2]; // little-endian: low fraction bits first
  std::memcpy(Words, &Truncated, sizeof Words);
  const bool Negative = (Words[1] >> 63) != 0;
  const auto Biased = static_cast<int>((Words[1] >> 48) & 0x7FFF);
  if (Biased == 0x7FFF) return BitsOf(Negative ? -SoftExtended(1) / 0 : SoftExtended(1) / 0);
  SoftExtended::UInt128 Magnitude =
      (SoftExtended::UInt128{Words[1] & 0xFFFFFFFFFFFF} << 64) | Words[0];
  if (Biased != 0) Magnitude |= SoftExtended::UInt128{1} << 112;
  const int Exponent = (Biased == 0 ? 1 : Biased) - 16383 - 112;
  return SoftExtended::Round(Negative, Magnitude, Exponent, Truncated != Away).Bits();
#endif
}

inline Extended Reference(const std::string& Text) {
  return FromExtendedBits<Extended>(ReferenceBits(Text));
}

// Failure messages show the value and its bits.
inline void PrintTo(SoftExtended Value, std::ostream* Out) {
  const TExtendedBits Bits = Value.Bits();
  *Out << static_cast<double>(Value) << " [" << std::hex << Bits.SignExponent << ':'
       << Bits.Significand << std::dec << ']';
}
