/*
 * Loads and reads the x87 control word through a local, as both instructions need a memory
 * operand.
 */
#include "rtl/fpu.h"

#if defined(CLOCKSHIFT_X87)

void InitFloatingPoint() {
  std::uint16_t Word = kFpuControlWord;
  __asm__ volatile("fldcw %0" : : "m"(Word));
}

std::uint16_t FpuControlWord() {
  std::uint16_t Word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(Word));
  return Word;
}

#else

void InitFloatingPoint() {}

#endif
