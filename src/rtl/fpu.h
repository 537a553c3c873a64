#pragma once

#include <cstdint>

// The process-wide x87 set-up: 64-bit significand, round to nearest (ties to even), every
// exception masked. Errors come from explicit checks that throw, never from hardware traps.
// Windows starts processes with 53-bit precision, so start-up must call this before any
// Extended arithmetic. Without an x87 there is nothing to set: Extended is then computed in
// software, which always works that way.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define CLOCKSHIFT_X87 1
#endif

constexpr std::uint16_t kFpuControlWord = 0x137F;

void InitFloatingPoint();
