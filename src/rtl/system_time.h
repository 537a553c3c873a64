#pragma once

// The clock record: eight unsigned 16-bit members in the platform's order. On Windows it is the
// real SYSTEMTIME, so the Win32 services pass it straight through.
#ifdef _WIN32
#include <windef.h>
// After windef.h, whose types it uses.
#include <minwinbase.h>
#else
#include <cstdint>

struct SYSTEMTIME {
  std::uint16_t wYear;
  std::uint16_t wMonth;
  std::uint16_t wDayOfWeek;
  std::uint16_t wDay;
  std::uint16_t wHour;
  std::uint16_t wMinute;
  std::uint16_t wSecond;
  std::uint16_t wMilliseconds;
};
#endif

static_assert(sizeof(SYSTEMTIME) == 16, "SYSTEMTIME is eight 16-bit members");
