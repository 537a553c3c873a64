#pragma once

// The implementation of Extended that this build does not use, so that every target also checks
// that both give the same bits: the software where Extended is the x87's long double, the x87
// where CLOCKSHIFT_SOFT_EXTENDED chose the software.

#include "rtl/extended.h"

#if !defined(CLOCKSHIFT_X87_LONG_DOUBLE)
#error "the fuzz targets need the x87 long double beside the software"
#elif defined(CLOCKSHIFT_SOFT_EXTENDED)
using OtherExtended = long double;
#else
using OtherExtended = SoftExtended;
#endif
