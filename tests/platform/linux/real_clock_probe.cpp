// Runs the real clock services against the kernel. Meant for a user namespace inside a drop of
// CAP_SYS_TIME, where this process holds every capability of its namespace while the kernel
// still refuses to set the clock.
//
//   real_clock_probe admin         prints "admin=1" or "admin=0"
//   real_clock_probe refused-set   one real click that shifts by +1 s; exits 0 when the kernel
//                                  refused the offset with EPERM, the click reported it and the
//                                  clock did not move

#include "app/clock_shift.h"
#include "platform/linux/linux_services.h"
#include "rtl/errors.h"
#include "rtl/fpu.h"
#include "rtl/text.h"
#include "support/shift_click.h"
#include "user_namespace.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

double RealMinusMonotonic() {
  timespec Real{}, Mono{};
  clock_gettime(CLOCK_MONOTONIC, &Mono);
  clock_gettime(CLOCK_REALTIME, &Real);
  return (Real.tv_sec - Mono.tv_sec) + (Real.tv_nsec - Mono.tv_nsec) / 1e9;
}

int RefusedSet() {
  platform::linux::TLinuxSystemServices Probe;
  if (Probe.IsUserAnAdmin() && !InChildUserNamespace()) {
    std::fprintf(stderr, "refusing: this process may set the real clock\n");
    return 2;
  }
  int AdjustErrno = 0;
  platform::linux::TClockFunctions Clock;
  Clock.AdjustTime = [&AdjustErrno](clockid_t Id, timex* T) {
    const int Result = clock_adjtime(Id, T);
    AdjustErrno = Result < 0 ? errno : 0;
    return Result;
  };
  // Never the real hardware clock, whatever the kernel answers.
  platform::linux::TLinuxSystemServices Real(Clock, {"/nonexistent/rtc", "/nonexistent/adjtime"});

  const double Before = RealMinusMonotonic();
  shift_click::TShownTimes Shown;
  std::string Error;
  try {
    shift_click::Click(Real, {std::chrono::seconds(1), std::chrono::milliseconds(0)}, Shown);
  } catch (const EClockNotSet& E) {
    Error = SjisToUtf8(E.what());
  }
  const double Moved = RealMinusMonotonic() - Before;

  std::printf("admin=%d errno=%s moved=%.6f s\n%s -> %s\n%s\n", Real.IsUserAnAdmin(),
              std::strerror(AdjustErrno), Moved, Shown.OrgTime.c_str(), Shown.DstTime.c_str(),
              Error.c_str());
  const bool Ok = Real.IsUserAnAdmin() && AdjustErrno == EPERM && std::fabs(Moved) < 0.5 &&
                  !Shown.OrgTime.empty() && Shown.OrgTime != Shown.DstTime &&
                  Error.find("EPERM") != std::string::npos;
  return Ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
  InitFloatingPoint();
  const std::string Mode = argc > 1 ? argv[1] : "";
  if (Mode == "admin") {
    std::printf("admin=%d\n", platform::linux::TLinuxSystemServices().IsUserAnAdmin());
    return 0;
  }
  if (Mode == "refused-set") return RefusedSet();
  std::fprintf(stderr, "usage: %s admin|refused-set\n", argv[0]);
  return 2;
}
