/*
 * Reads the UTC clock just after a millisecond begins and adds a millisecond offset to such a
 * reading, giving the record that the clock is set from.
 */
#include "platform/win32/precise_clock.h"

#include "platform/win32/error_text.h"
#include "rtl/checked.h"
#include "rtl/errors.h"

#include <windows.h>

namespace platform::win32 {

namespace {

TTicks PreciseNow() {
  FILETIME Now;
  ::GetSystemTimePreciseAsFileTime(&Now);
  return TTicks((std::uint64_t(Now.dwHighDateTime) << 32) | Now.dwLowDateTime);
}

} // namespace

TTicks PreciseNowAtMillisecond() {
  LARGE_INTEGER Frequency, Start;
  ::QueryPerformanceFrequency(&Frequency);
  ::QueryPerformanceCounter(&Start);
  // The performance counter runs on whatever the wall clock does.
  const auto ElapsedUs = [&] {
    LARGE_INTEGER Now;
    ::QueryPerformanceCounter(&Now);
    // Multiplying first keeps the fraction: 15000 counts at 10 MHz give 1500 us.
    return (Now.QuadPart - Start.QuadPart) * 1000000 / Frequency.QuadPart;
  };
  return AtNextMillisecond(PreciseNow, ElapsedUs);
}

SYSTEMTIME UtcAfter(TTicks Now, std::int64_t OffsetMs) {
  TTicks Offset = 0, Target = 0;
  SYSTEMTIME Utc{};
  // Now = 12345678 and OffsetMs = 2 give 12340000 + 20000 = 12360000 ticks. Overflow and a
  // negative sum, which lies before 1601, are refused before the unsigned casts below could
  // disguise them.
  if (MulOverflow(OffsetMs, kTicksPerMs, Offset) ||
      AddOverflow(Now - Now % kTicksPerMs, Offset, Target) || Target < 0)
    throw EClockNotSet(ErrorText(ERROR_INVALID_PARAMETER));
  const FILETIME File{DWORD(std::uint64_t(Target)), DWORD(std::uint64_t(Target) >> 32)};
  if (!::FileTimeToSystemTime(&File, &Utc)) throw EClockNotSet(ErrorText(::GetLastError()));
  return Utc;
}

} // namespace platform::win32
