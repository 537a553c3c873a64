#include "rtl/fpu.h"

#include <gmock/gmock.h>

// Every test process computes in the program's floating-point set-up, which Windows does not
// start with.
int main(int argc, char** argv) {
  InitFloatingPoint();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
