/*
 * Shifts the system clock by a signed offset in one relative call, without reading the time first;
 * a failure is thrown with a text chosen by errno.
 */
#include "platform/linux/kernel_clock.h"

#include "rtl/errors.h"
#include "rtl/text.h"

#include <cerrno>
#include <cstring>

namespace platform::linux {

timex OffsetRecord(std::int64_t OffsetMs) {
  timex Record{};
  Record.modes = ADJ_SETOFFSET | ADJ_NANO;
  std::int64_t Seconds = OffsetMs / 1000;
  std::int64_t Ms = OffsetMs % 1000;
  // The sub-second part must not be negative: -1500 ms divides into -1 s and -500 ms, which
  // becomes -2 s and +500 ms.
  if (Ms < 0) {
    Ms += 1000;
    --Seconds;
  }
  Record.time.tv_sec = static_cast<time_t>(Seconds);
  Record.time.tv_usec = static_cast<suseconds_t>(Ms * 1000000); // nanoseconds under ADJ_NANO
  return Record;
}

void ShiftKernelClock(const TClockFunctions& Clock, std::int64_t OffsetMs) {
  timex Record = OffsetRecord(OffsetMs);
  // Success may return a positive clock state, so only negative results are errors.
  if (Clock.AdjustTime(CLOCK_REALTIME, &Record) < 0)
    throw EClockNotSet(KernelClockErrorText(errno));
}

std::string KernelClockErrorText(int Error) {
  switch (Error) {
  case EPERM: return Sjis(u8"このプロセスには時刻を変更する権限がありません (EPERM)。");
  case EINVAL: return Sjis(u8"カーネルがこの時刻を受け付けませんでした (EINVAL)。");
  default:
    return Sjis(u8"カーネルのエラー: ") + Utf8ToSjis(std::strerror(Error)) + " (errno " +
           std::to_string(Error) + ")";
  }
}

} // namespace platform::linux
