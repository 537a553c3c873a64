#pragma once

#include "platform/linux/hardware_clock.h"
#include "platform/linux/kernel_clock.h"
#include "platform/linux/privileges.h"
#include "platform/linux/time_service.h"
#include "platform/system_services.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::linux {

class TLinuxSystemServices : public TSystemServices {
public:
  // Without a time service only the kernel is asked. HasCapability: whether this process may
  // set the clock itself (CAP_SYS_TIME), asked anew at every use.
  explicit TLinuxSystemServices(TClockFunctions Clock = {}, THardwareClock Rtc = {},
                                std::unique_ptr<TTimeService> Service = nullptr,
                                std::function<bool()> HasCapability = HasSysTimeCapability)
      : FClock(std::move(Clock)), FRtc(std::move(Rtc)), FService(std::move(Service)),
        FHasCapability(std::move(HasCapability)) {}

  // The time zone is the process's (TZ), read anew on every call.
  TClockReading GetLocalTime() override;
  std::optional<SYSTEMTIME> LocalTimeAt(std::int64_t UnixMs) override;
  // Shifts the clock by the offset in one step, so that nothing is lost between the reading and
  // the change and a daylight-saving change in between does not matter: through the time
  // service when it can answer (it writes the hardware clock itself), once polkit has
  // authorised the change; otherwise, with CAP_SYS_TIME, in the kernel, then writing the
  // hardware clock, whose failure does not undo the shift. The path is looked for afresh on
  // every call.
  void SetLocalTime(const TClockChange& Change) override;
  // CAP_SYS_TIME in the effective set, or else the time service on the bus with polkit willing
  // to authorise, at once or after a password.
  bool IsUserAnAdmin() override;
  // What the last IsUserAnAdmin found in the way.
  std::string NoClockRightCause() override;
  // From the user's LC_TIME.
  TFormatSettings ReadFormatSettings() override;

private:
  TClockFunctions FClock;
  THardwareClock FRtc;
  std::unique_ptr<TTimeService> FService;
  std::function<bool()> FHasCapability;
  std::string FNoRightCause;
};

} // namespace platform::linux
