#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <sys/timex.h>

namespace platform::linux {

// The C library's clock calls, replaceable so that tests run the real code against a clock of
// their own.
struct TClockFunctions {
  std::function<int(clockid_t, timespec*)> GetTime = ::clock_gettime;
  std::function<int(clockid_t, timex*)> AdjustTime = ::clock_adjtime;
};

// The record that makes clock_adjtime shift CLOCK_REALTIME by OffsetMs in one step. The kernel
// wants the offset normalised: -99.999 s is -100 s and 1 ms in nanoseconds.
timex OffsetRecord(std::int64_t OffsetMs);

// Shifts the clock by OffsetMs; throws EClockNotSet naming the kernel's reason when it refuses.
void ShiftKernelClock(const TClockFunctions& Clock, std::int64_t OffsetMs);

// The user's words for an errno of a clock change (Shift-JIS).
std::string KernelClockErrorText(int Error);

} // namespace platform::linux
