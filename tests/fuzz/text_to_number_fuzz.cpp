// TextToNumber: 0 or the value of the filtered text (digits, points and minus signs, a trailing
// minus moved to the front), and no error but EOverflow.
#include "controls/decimal_reader.h"
#include "controls/number_reading.h"
#include "decimal_oracle.h"
#include "other_extended.h"
#include "rtl/errors.h"
#include "rtl/fpu.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

std::string Filtered(std::string_view Text) {
  std::string Kept;
  for (const char C : Text) {
    if ((C >= '0' && C <= '9') || C == '-' || C == '.') Kept += C;
  }
  if (!Kept.empty() && Kept.back() == '-') Kept = "-" + Kept.substr(0, Kept.size() - 1);
  return Kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool Ready = (InitFloatingPoint(), true);
  (void)Ready;
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  const std::string Kept = Filtered(Input);

  // Both implementations of Extended give the same double, or both overflow.
  bool OtherOverflows = false;
  double Other = 0;
  try {
    Other = TextToNumberIn<OtherExtended>(Input);
  } catch (const EOverflow&) {
    OtherOverflows = true;
  }

  double Value = 0;
  try {
    Value = TextToNumber(Input);
  } catch (const EOverflow&) {
    if (!OtherOverflows) Fail("only one implementation of Extended overflows", Input);
    // The digits read before any misfit must pass the double range.
    char* End = nullptr;
    const long double Read = std::strtold(Kept.c_str(), &End);
    const auto Shape = ShapeOf(Kept.substr(0, static_cast<std::size_t>(End - Kept.c_str())));
    if (std::fabs(Read) <= std::numeric_limits<double>::max() && Shape.SignificantDigits < 4933) {
      Fail("EOverflow for a number inside the double range", Input);
    }
    return 0;
  }
  // Any other exception leaves this function, and libFuzzer reports it.
  if (OtherOverflows || std::memcmp(&Value, &Other, sizeof Value) != 0)
    Fail("the two implementations of Extended differ", Input);

  if (!std::isfinite(Value)) Fail("not a finite number", Input);
  if (Kept.empty() || !MatchesNumberSyntax(Kept)) {
    if (Value != 0 || std::signbit(Value)) Fail("an unreadable text is not plain 0", Input);
    return 0;
  }
  const double Reference = std::strtod(Kept.c_str(), nullptr);
  if (std::isinf(Reference)) Fail("no EOverflow for a number beyond the double range", Input);
  const TDecimalShape Shape = ShapeOf(Kept);
  // Whole numbers of up to 19 digits reach the double in one rounding, so they match exactly;
  // fractions pass through Extended first and may differ by the double rounding.
  if (Shape.Scale >= 0 && Shape.SignificantDigits <= 19) {
    if (Value != Reference) Fail("a whole number differs from strtod", Input);
  } else if (UlpDistance(Value, Reference) > 1) {
    Fail("value more than one unit in the last place from strtod", Input);
  }
  return 0;
}
