/*
 * Reads and shifts the system clock and reports whether this process may do so. Where there is a
 * time service, a change goes through it, and the kernel is used only when the service cannot
 * answer and the process has the capability. IsUserAnAdmin leaves its cause in FNoRightCause for
 * NoClockRightCause, so it has to run first.
 */
#include "platform/linux/linux_services.h"

#include "platform/posix/local_time.h"
#include "platform/posix/locale_separators.h"
#include "rtl/checked.h"
#include "rtl/errors.h"

#include <optional>
#include <string>

namespace platform::linux {

TClockReading TLinuxSystemServices::GetLocalTime() {
  timespec Now{};
  FClock.GetTime(CLOCK_REALTIME, &Now);
  return posix::ClockReadingAt(Now);
}

std::optional<SYSTEMTIME> TLinuxSystemServices::LocalTimeAt(std::int64_t UnixMs) {
  return posix::LocalTimeAt(UnixMs);
}

void TLinuxSystemServices::SetLocalTime(const TClockChange& Change) {
  const bool MaySetItself = FHasCapability();
  if (FService) {
    try {
      if (!FService->Present()) throw ETimeServiceUnavailable(NoTimeServiceText());
      // The service counts in microseconds: 1500 ms becomes 1500000.
      const std::int64_t OffsetUs = CheckedMul(Change.OffsetMs, std::int64_t{1000});
      // The service lets a process with the capability through without asking polkit.
      const bool Authorised = MaySetItself || FService->Authorise();
      FService->ShiftBy(OffsetUs, Authorised);
      return;
    } catch (const ETimeServiceUnavailable&) {
      // Other exceptions, such as a refused authorisation, pass this handler by, so a refusal
      // never falls through to the kernel.
      if (!MaySetItself) throw;
    }
  }
  ShiftKernelClock(FClock, Change.OffsetMs);
  // Read after the shift, so that the hardware clock gets the new time.
  timespec Now{};
  FClock.GetTime(CLOCK_REALTIME, &Now);
  WriteHardwareClock(FRtc, Now.tv_sec);
}

bool TLinuxSystemServices::IsUserAnAdmin() {
  // A cause from an earlier check must not outlive a successful one.
  FNoRightCause.clear();
  if (FHasCapability()) return true;
  const TSetTimeRight Right =
      FService ? FService->MaySetTime() : TSetTimeRight{false, NoTimeServiceCause()};
  FNoRightCause = Right.Cause;
  return Right.May;
}

std::string TLinuxSystemServices::NoClockRightCause() { return FNoRightCause; }

TFormatSettings TLinuxSystemServices::ReadFormatSettings() { return posix::ReadFormatSettings(); }

} // namespace platform::linux

namespace platform {

std::unique_ptr<TSystemServices> CreateSystemServices(const THoldInput& HoldInput) {
  return std::make_unique<linux::TLinuxSystemServices>(
      linux::TClockFunctions{}, linux::THardwareClock{}, linux::CreateBusTimeService(HoldInput));
}

} // namespace platform
