#include "rtl/fpu.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "clockshift needs the x87 unit for its 80-bit Extended arithmetic"
#endif

void InitFloatingPoint() {
  std::uint16_t Word = kFpuControlWord;
  __asm__ volatile("fldcw %0" : : "m"(Word));
}

std::uint16_t FpuControlWord() {
  std::uint16_t Word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(Word));
  return Word;
}
