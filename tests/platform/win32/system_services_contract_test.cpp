// The Windows services under Wine, in the zone Wine takes from TZ (Europe/Berlin); Wine refuses
// every change of more than half a second and never moves the host clock.
#include "platform/system_services.h"
#include "system_services_contract.h"

namespace {

INSTANTIATE_TEST_SUITE_P(Windows, SystemServicesContract,
                         testing::Values(TContractServices{
                             "Windows", [] { return platform::CreateSystemServices(); }}));

} // namespace
