#include "rtl/extended.h"
#include "rtl/fpu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Fpu, StartUpGivesFullPrecisionRoundToNearestAndMaskedTraps) {
  InitFloatingPoint();
  EXPECT_EQ(FpuControlWord(), 0x137F);
  // 1 + 2^-63 survives only with a 64-bit significand.
  volatile Extended One = 1;
  volatile Extended Tiny = std::ldexp(Extended(1), -63);
  EXPECT_GT(One + Tiny, One);
  // Ties go to even: 1 + 2^-64 is half-way between 1 and 1 + 2^-63.
  volatile Extended Half = std::ldexp(Extended(1), -64);
  EXPECT_EQ(One + Half, One);
  // Masked traps: an overflow gives infinity instead of a signal.
  volatile Extended Big = std::numeric_limits<Extended>::max();
  EXPECT_TRUE(std::isinf(Big * 2));
}

TEST(Fpu, InitRestoresPrecisionAfterA53BitStart) {
  std::uint16_t Windows = 0x027F; // the control word Windows starts processes with
  __asm__ volatile("fldcw %0" : : "m"(Windows));
  EXPECT_EQ(FpuControlWord(), 0x027F);
  InitFloatingPoint();
  EXPECT_EQ(FpuControlWord(), kFpuControlWord);
}

} // namespace
