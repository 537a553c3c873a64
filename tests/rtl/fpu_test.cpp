#include "rtl/fpu.h"
#include "support/fpu_control_word.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

#if defined(CLOCKSHIFT_X87)

TEST(Fpu, StartUpGivesFullPrecisionRoundToNearestAndMaskedTraps) {
  InitFloatingPoint();
  EXPECT_EQ(FpuControlWord(), 0x137F);
  // 1 + 2^-63 survives only with a 64-bit significand.
  volatile long double One = 1;
  volatile long double Tiny = std::ldexp(1.0L, -63);
  EXPECT_GT(One + Tiny, One);
  // Ties go to even: 1 + 2^-64 is half-way between 1 and 1 + 2^-63.
  volatile long double Half = std::ldexp(1.0L, -64);
  EXPECT_EQ(One + Half, One);
  // Masked traps: an overflow gives infinity instead of a signal.
  volatile long double Big = std::numeric_limits<long double>::max();
  EXPECT_TRUE(std::isinf(Big * 2));
}

TEST(Fpu, InitRestoresPrecisionAfterA53BitStart) {
  std::uint16_t Windows = 0x027F; // the control word Windows starts processes with
  __asm__ volatile("fldcw %0" : : "m"(Windows));
  EXPECT_EQ(FpuControlWord(), 0x027F);
  InitFloatingPoint();
  EXPECT_EQ(FpuControlWord(), kFpuControlWord);
}

#endif

} // namespace
