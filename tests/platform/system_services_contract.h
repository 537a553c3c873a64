#pragma once

// What every platform::TSystemServices keeps, whatever it stands on. Each implementation runs the
// suite once, in its own test program:
//
//   INSTANTIATE_TEST_SUITE_P(Mine, SystemServicesContract,
//                            testing::Values(TContractServices{"Mine", [] { return …; }}));
//
// The cases are defined once, in system_services_contract.cpp, which each such program
// compiles too. The services are made in the zone of Europe/Berlin (TZ=Europe/Berlin for a real
// one) and where every change of the clock by more than half a second is refused: without the
// right, or with a kernel that refuses it.
#include "platform/system_services.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

struct TContractServices {
  const char* Name;
  std::function<std::unique_ptr<platform::TSystemServices>()> Make;
};

inline void PrintTo(const TContractServices& Services, std::ostream* Out) { *Out << Services.Name; }

class SystemServicesContract : public testing::TestWithParam<TContractServices> {
protected:
  std::unique_ptr<platform::TSystemServices> Services = GetParam().Make();
};
