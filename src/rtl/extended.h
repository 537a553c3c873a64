#pragma once

#include <limits>

// The 80-bit floating type: 64-bit significand, 15-bit exponent. Number reading and the clock
// arithmetic are defined in it, so a narrower long double would change results.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended needs the x87 80-bit format (64-bit significand)");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended needs a 15-bit exponent");
