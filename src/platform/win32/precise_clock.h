#pragma once

#include "rtl/system_time.h"

#include <cstdint>

namespace platform::win32 {

// Time as FILETIME counts it: 100-ns ticks since 1601-01-01 00:00 UTC.
using TTicks = std::int64_t;
inline constexpr TTicks kTicksPerMs = 10000;

// How long to wait for the next millisecond at most, in real time: a little more than one
// millisecond, so that a running clock always gets there and one that stands still (a frozen
// test clock) costs no more.
inline constexpr std::int64_t kMillisecondWaitUs = 1500;

// The first reading of Now that lies in another millisecond than its first reading, so that a
// reading cut to the millisecond loses next to nothing. ElapsedUs tells the real time spent
// since the wait began; after kMillisecondWaitUs the last reading is taken as it is.
template <class TNow, class TElapsed> TTicks AtNextMillisecond(TNow Now, TElapsed ElapsedUs) {
  const TTicks First = Now();
  TTicks Reading = First;
  while (Reading / kTicksPerMs == First / kTicksPerMs && ElapsedUs() < kMillisecondWaitUs)
    Reading = Now();
  return Reading;
}

// The precise system clock (UTC) read at the start of its next millisecond.
TTicks PreciseNowAtMillisecond();

// The UTC record of Now, cut to its millisecond, plus OffsetMs. Throws EClockNotSet when that
// lies outside what the record can hold.
SYSTEMTIME UtcAfter(TTicks Now, std::int64_t OffsetMs);

} // namespace platform::win32
