#pragma once

#include <bit>
#include <compare>
#include <cstdint>

// A 128-bit unsigned integer with the operations that the software Extended and the number reader
// need. Where the compiler has one (GCC, Clang) it is the compiler's; elsewhere (MSVC) two 64-bit
// words in plain C++. CLOCKSHIFT_PORTABLE_UINT128 forces the words, so that a compiler with the
// builtin can test them. Shift counts lie in 0..127, as for the builtin.
#if defined(__SIZEOF_INT128__) && !defined(CLOCKSHIFT_PORTABLE_UINT128)

__extension__ typedef unsigned __int128 UInt128;

// The full product of two 64-bit integers.
constexpr UInt128 MultiplyFull(std::uint64_t A, std::uint64_t B) { return UInt128{A} * B; }

// Dividend / Divisor, and the remainder; Divisor is not zero.
constexpr UInt128 DivideBy64(UInt128 Dividend, std::uint64_t Divisor, std::uint64_t& Remainder) {
  const UInt128 Quotient = Dividend / Divisor;
  Remainder = static_cast<std::uint64_t>(Dividend - Quotient * Divisor);
  return Quotient;
}

#else

class UInt128 {
public:
  constexpr UInt128() = default;
  constexpr UInt128(std::uint64_t Value) : FLow(Value) {}

  // The low word, as a cast of the builtin gives it.
  constexpr explicit operator std::uint64_t() const { return FLow; }

  friend constexpr bool operator==(const UInt128&, const UInt128&) = default;
  // The high word first, so that the member-wise order is the numeric one.
  friend constexpr std::strong_ordering operator<=>(const UInt128&, const UInt128&) = default;

  // Modulo 2^128, as the builtin wraps.
  friend constexpr UInt128 operator+(UInt128 A, UInt128 B) {
    const std::uint64_t Low = A.FLow + B.FLow;
    return UInt128(A.FHigh + B.FHigh + (Low < A.FLow ? 1 : 0), Low);
  }
  friend constexpr UInt128 operator-(UInt128 A, UInt128 B) {
    return UInt128(A.FHigh - B.FHigh - (A.FLow < B.FLow ? 1 : 0), A.FLow - B.FLow);
  }
  UInt128& operator+=(UInt128 B) { return *this = *this + B; }
  UInt128& operator-=(UInt128 B) { return *this = *this - B; }
  UInt128& operator++() { return *this = *this + 1; }

  friend constexpr UInt128 operator<<(UInt128 A, int Count) {
    if (Count == 0) return A;
    if (Count >= 64) return UInt128(A.FLow << (Count - 64), 0);
    return UInt128(A.FHigh << Count | A.FLow >> (64 - Count), A.FLow << Count);
  }
  friend constexpr UInt128 operator>>(UInt128 A, int Count) {
    if (Count == 0) return A;
    if (Count >= 64) return UInt128(0, A.FHigh >> (Count - 64));
    return UInt128(A.FHigh >> Count, A.FLow >> Count | A.FHigh << (64 - Count));
  }
  UInt128& operator<<=(int Count) { return *this = *this << Count; }
  UInt128& operator>>=(int Count) { return *this = *this >> Count; }

  friend constexpr UInt128 operator|(UInt128 A, UInt128 B) {
    return UInt128(A.FHigh | B.FHigh, A.FLow | B.FLow);
  }
  friend constexpr UInt128 operator&(UInt128 A, UInt128 B) {
    return UInt128(A.FHigh & B.FHigh, A.FLow & B.FLow);
  }
  UInt128& operator|=(UInt128 B) { return *this = *this | B; }

  friend constexpr UInt128 MultiplyFull(std::uint64_t A, std::uint64_t B);
  friend constexpr UInt128 DivideBy64(UInt128 Dividend, std::uint64_t Divisor,
                                      std::uint64_t& Remainder);

private:
  constexpr UInt128(std::uint64_t High, std::uint64_t Low) : FHigh(High), FLow(Low) {}

  std::uint64_t FHigh = 0;
  std::uint64_t FLow = 0;
};

// The full product of two 64-bit integers, from four products of 32-bit halves.
constexpr UInt128 MultiplyFull(std::uint64_t A, std::uint64_t B) {
  constexpr std::uint64_t kHalf = 0xFFFFFFFF;
  const std::uint64_t LowLow = (A & kHalf) * (B & kHalf);
  const std::uint64_t LowHigh = (A & kHalf) * (B >> 32);
  const std::uint64_t HighLow = (A >> 32) * (B & kHalf);
  const std::uint64_t HighHigh = (A >> 32) * (B >> 32);
  // At most (2^32 - 1)^2 + 2 * (2^32 - 1) = 2^64 - 1: the sum cannot overflow.
  const std::uint64_t Middle = (LowLow >> 32) + (HighLow & kHalf) + LowHigh;
  return UInt128(HighHigh + (HighLow >> 32) + (Middle >> 32), Middle << 32 | (LowLow & kHalf));
}

// Dividend / Divisor, and the remainder; Divisor is not zero. The high word's quotient first; the
// rest is a division of two 64-bit words by one whose quotient fits a word, done in 32-bit digits
// with a normalised divisor (Knuth's algorithm D), where each estimated digit is at most two too
// large.
constexpr UInt128 DivideBy64(UInt128 Dividend, std::uint64_t Divisor, std::uint64_t& Remainder) {
  const std::uint64_t High = Dividend.FHigh / Divisor;
  const std::uint64_t Upper = Dividend.FHigh % Divisor; // below Divisor
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const int Shift = std::countl_zero(Divisor);
  const std::uint64_t D = Divisor << Shift;
  const std::uint64_t D1 = D >> 32;
  const std::uint64_t D0 = D & (kBase - 1);
  const std::uint64_t U32 = Upper << Shift | (Shift == 0 ? 0 : Dividend.FLow >> (64 - Shift));
  const std::uint64_t U10 = Dividend.FLow << Shift;
  const std::uint64_t U1 = U10 >> 32;
  const std::uint64_t U0 = U10 & (kBase - 1);

  // One 32-bit digit of the quotient of Top * 2^32 + Next by D, where Top < D.
  auto Digit = [&](std::uint64_t Top, std::uint64_t Next) {
    std::uint64_t Estimate = Top / D1;
    std::uint64_t Rest = Top - Estimate * D1;
    while (Estimate >= kBase || Estimate * D0 > (Rest << 32 | Next)) {
      --Estimate;
      Rest += D1;
      if (Rest >= kBase) break;
    }
    return Estimate;
  };
  const std::uint64_t Q1 = Digit(U32, U1);
  const std::uint64_t U21 = (U32 << 32 | U1) - Q1 * D; // the partial remainder, below D
  const std::uint64_t Q0 = Digit(U21, U0);
  Remainder = ((U21 << 32 | U0) - Q0 * D) >> Shift;
  return UInt128(High, Q1 << 32 | Q0);
}

#endif

// The number of significant bits: 0 for 0, 128 for a value with the top bit set.
constexpr int BitLength(UInt128 Value) {
  const auto High = static_cast<std::uint64_t>(Value >> 64);
  return High != 0 ? 128 - std::countl_zero(High)
                   : 64 - std::countl_zero(static_cast<std::uint64_t>(Value));
}
