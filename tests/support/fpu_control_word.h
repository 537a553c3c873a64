#pragma once

// The x87 control word now in force, for the tests of the start-up's floating-point set-up.
#include "rtl/fpu.h"

#include <cstdint>

#if defined(CLOCKSHIFT_X87)
inline std::uint16_t FpuControlWord() {
  std::uint16_t Word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(Word));
  return Word;
}
#endif
