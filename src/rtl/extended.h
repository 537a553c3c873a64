#pragma once

#include "rtl/soft_extended.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The 80-bit floating type: 64-bit significand, 15-bit exponent, rounding to nearest with ties
// to even. Number reading and the clock arithmetic are defined in it, so every target must give
// the same bits. Where long double is the x87 format, the hardware computes it; elsewhere (ARM64,
// where long double is binary128, or MSVC, where it is a double) SoftExtended does, and
// CLOCKSHIFT_SOFT_EXTENDED selects it on x86 as well.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
#define CLOCKSHIFT_X87_LONG_DOUBLE 1
#endif

#if defined(CLOCKSHIFT_X87_LONG_DOUBLE) && !defined(CLOCKSHIFT_SOFT_EXTENDED)
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64);
static_assert(std::numeric_limits<Extended>::max_exponent == 16384);
#else
using Extended = SoftExtended;
#endif

// The operations that differ in spelling between the two implementations.
template <class T> T FromExtendedBits(TExtendedBits Bits);

#if defined(CLOCKSHIFT_X87_LONG_DOUBLE)
inline bool IsInfinite(long double A) { return std::isinf(A); }
inline bool IsNan(long double A) { return std::isnan(A); }
inline bool SignBit(long double A) { return std::signbit(A); }
// In the process's rounding mode, which start-up sets to nearest.
inline long double RoundToIntegral(long double A) { return std::nearbyint(A); }

inline TExtendedBits BitsOf(long double A) {
  unsigned char Raw[sizeof A];
  std::memcpy(Raw, &A, sizeof A);
  TExtendedBits Bits;
  std::memcpy(&Bits.Significand, Raw, 8);
  std::memcpy(&Bits.SignExponent, Raw + 8, 2);
  return Bits;
}

template <> inline long double FromExtendedBits<long double>(TExtendedBits Bits) {
  unsigned char Raw[sizeof(long double)] = {};
  std::memcpy(Raw, &Bits.Significand, 8);
  std::memcpy(Raw + 8, &Bits.SignExponent, 2);
  long double A;
  std::memcpy(&A, Raw, sizeof A);
  return A;
}
#endif

inline TExtendedBits BitsOf(SoftExtended A) { return A.Bits(); }

template <> inline SoftExtended FromExtendedBits<SoftExtended>(TExtendedBits Bits) {
  return SoftExtended::FromBits(Bits);
}
