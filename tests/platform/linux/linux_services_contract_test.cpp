// The Linux services against the real kernel clock and the process's zone (TZ=Europe/Berlin),
// without a time service and never the hardware clock. They run inside the drop of CAP_SYS_TIME
// and once more inside a user namespace as well, where they hold the capability while the
// kernel still refuses the change.
#include "platform/linux/linux_services.h"
#include "system_services_contract.h"
#include "user_namespace.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<platform::TSystemServices> RefusedLinuxServices() {
  if (platform::linux::HasSysTimeCapability() && !InChildUserNamespace()) {
    std::fprintf(stderr, "refusing: this process may set the real clock\n");
    std::abort();
  }
  return std::make_unique<platform::linux::TLinuxSystemServices>(
      platform::linux::TClockFunctions{},
      platform::linux::THardwareClock{"/nonexistent/clockshift-test-rtc",
                                      "/nonexistent/clockshift-test-adjtime"});
}

INSTANTIATE_TEST_SUITE_P(Linux, SystemServicesContract,
                         testing::Values(TContractServices{"Linux", RefusedLinuxServices}));

} // namespace
