// Every operation of the software Extended on any two 80-bit encodings, the non-canonical ones
// (pseudo-zeros, pseudo-NaNs, pseudo-infinities, unnormals, pseudo-denormals) included: the same
// bits as the x87's long double, and no crash. The input is the two operands' ten bytes each,
// significand first, as the x87 stores them.
#include "rtl/extended.h"
#include "rtl/fpu.h"

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <tuple>

#if !defined(CLOCKSHIFT_X87_LONG_DOUBLE)
#error "the fuzz targets need the x87 long double beside the software"
#endif

namespace {

TExtendedBits Operand(const std::uint8_t* Data) {
  TExtendedBits Bits;
  std::memcpy(&Bits.Significand, Data, 8);
  std::memcpy(&Bits.SignExponent, Data + 8, 2);
  return Bits;
}

// The relations as one number: less, equal, greater, and whether the spaceship said unordered.
template <class T> unsigned Order(T A, T B) {
  return (A < B) | (A == B) << 1 | (A > B) << 2 | (A <= B) << 3 | (A >= B) << 4 | (A != B) << 5 |
         ((A <=> B) == std::partial_ordering::unordered) << 6;
}

template <class T> unsigned Class(T A) { return IsNan(A) | IsInfinite(A) << 1 | SignBit(A) << 2; }

// The hardware's conversion, whose result outside the 64-bit range (and for NaN) is the integer
// indefinite: defined on the x87, though not in C++.
__attribute__((no_sanitize("float-cast-overflow"))) long long ToInteger(long double A) {
  return static_cast<long long>(A);
}
long long ToInteger(SoftExtended A) { return static_cast<long long>(A); }

[[noreturn]] void Differ(const char* Operation, TExtendedBits A, TExtendedBits B,
                         unsigned long long Soft, unsigned long long Hard) {
  std::fprintf(stderr, "%s of %04x:%016llx and %04x:%016llx: software %llx, x87 %llx\n", Operation,
               A.SignExponent, static_cast<unsigned long long>(A.Significand), B.SignExponent,
               static_cast<unsigned long long>(B.Significand), Soft, Hard);
  std::abort();
}

void Same(const char* Operation, TExtendedBits A, TExtendedBits B, TExtendedBits Soft,
          TExtendedBits Hard) {
  if (Soft == Hard) return;
  std::fprintf(stderr, "%s: software %04x:%016llx, x87 %04x:%016llx\n", Operation,
               Soft.SignExponent, static_cast<unsigned long long>(Soft.Significand),
               Hard.SignExponent, static_cast<unsigned long long>(Hard.Significand));
  Differ(Operation, A, B, 0, 0);
}

void Same(const char* Operation, TExtendedBits A, TExtendedBits B, unsigned long long Soft,
          unsigned long long Hard) {
  if (Soft != Hard) Differ(Operation, A, B, Soft, Hard);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool Ready = (InitFloatingPoint(), true);
  (void)Ready;
  if (Size != 20) return -1;
  const TExtendedBits A = Operand(Data);
  const TExtendedBits B = Operand(Data + 10);
  const SoftExtended SoftA = SoftExtended::FromBits(A), SoftB = SoftExtended::FromBits(B);
  // volatile: the compiler must not fold or reorder what the hardware computes.
  const volatile long double HardA = FromExtendedBits<long double>(A);
  const volatile long double HardB = FromExtendedBits<long double>(B);
  const long double X = HardA, Y = HardB;

  Same("sum", A, B, BitsOf(SoftA + SoftB), BitsOf(X + Y));
  Same("difference", A, B, BitsOf(SoftA - SoftB), BitsOf(X - Y));
  Same("product", A, B, BitsOf(SoftA * SoftB), BitsOf(X * Y));
  Same("quotient", A, B, BitsOf(SoftA / SoftB), BitsOf(X / Y));
  Same("order", A, B, Order(SoftA, SoftB), Order(X, Y));
  for (const auto& [Soft, Hard, Bits] : {std::tuple{SoftA, X, A}, std::tuple{SoftB, Y, B}}) {
    Same("negation", Bits, Bits, BitsOf(-Soft), BitsOf(-Hard));
    Same("whole number", Bits, Bits, BitsOf(RoundToIntegral(Soft)), BitsOf(RoundToIntegral(Hard)));
    Same("to double", Bits, Bits, std::bit_cast<std::uint64_t>(static_cast<double>(Soft)),
         std::bit_cast<std::uint64_t>(static_cast<double>(Hard)));
    Same("to integer", Bits, Bits, static_cast<unsigned long long>(ToInteger(Soft)),
         static_cast<unsigned long long>(ToInteger(Hard)));
    Same("class", Bits, Bits, Class(Soft), Class(Hard));
  }
  return 0;
}
