#include "controls/number_reading.h"

#include "controls/decimal_reader.h"
#include "rtl/errors.h"

#include <cmath>

Extended ParseDecimal(std::string_view Text, int& ErrorPos) {
  return ParseDecimalIn<Extended>(Text, ErrorPos);
}

double TextToNumber(std::string_view Text) { return TextToNumberIn<Extended>(Text); }

std::int64_t CastSuji(double Value, TCastMode Mode) {
  if (std::isnan(Value)) throw EInvalidOp();
  double Whole = std::trunc(Value);
  if (Mode == cmRound) {
    // Whole numbers below 2^53 and their distance to Value are exact in a double, so the halfway
    // test is exact too; it does not depend on the rounding mode in force.
    const double Rest = std::fabs(Value - Whole);
    if (Rest > 0.5 || (Rest == 0.5 && std::fmod(Whole, 2) != 0)) Whole += Value < 0 ? -1 : 1;
  }
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (!(Whole < kTwoTo63 && Whole >= -kTwoTo63)) throw EInvalidOp();
  return static_cast<std::int64_t>(Whole);
}
