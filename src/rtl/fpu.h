#pragma once

#include <cstdint>

// The process-wide x87 set-up: 64-bit significand, round to nearest (ties to even), every
// exception masked. Errors come from explicit checks that throw, never from hardware traps.
// Windows starts processes with 53-bit precision, so start-up must call this before any
// Extended arithmetic.
constexpr std::uint16_t kFpuControlWord = 0x137F;

void InitFloatingPoint();

// The x87 control word now in force.
std::uint16_t FpuControlWord();
