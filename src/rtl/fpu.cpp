/*
 * Loads kFpuControlWord into the x87 unit; elsewhere does nothing.
 */
#include "rtl/fpu.h"

#if defined(CLOCKSHIFT_X87)

void InitFloatingPoint() {
  std::uint16_t Word = kFpuControlWord;
  __asm__ volatile("fldcw %0" : : "m"(Word));
}

#else

void InitFloatingPoint() {}

#endif
