// ParseDecimal: acceptance follows the number syntax, and the value is the C library's reading of
// the same text, exactly where one rounding suffices and within one unit in the last place
// otherwise; EOverflow only where the value really passes the range.
#include "controls/number_reading.h"
#include "decimal_oracle.h"
#include "rtl/errors.h"
#include "rtl/fpu.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// More digits than this make an integer beyond the Extended range (about 1.19e4932).
constexpr std::int64_t kRangeDigits = 4933;

void CheckOverflow(std::string_view Input, std::string_view Text) {
  const std::string Copy(Text);
  char* End = nullptr;
  const Extended Reference = std::strtold(Copy.c_str(), &End);
  const auto Read = ShapeOf(Copy.substr(0, static_cast<std::size_t>(End - Copy.c_str())));
  const auto Digits = ShapeOf(Text).SignificantDigits;
  if (!std::isinf(Reference) && Digits < kRangeDigits && Read.SignificantDigits < kRangeDigits) {
    Fail("EOverflow for a value inside the range", Input);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool Ready = (InitFloatingPoint(), true);
  (void)Ready;
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  const std::string_view Text = UpToNul(Input);

  int ErrorPos = -1;
  Extended Value = 0;
  try {
    Value = ParseDecimal(Input, ErrorPos);
  } catch (const EOverflow&) {
    CheckOverflow(Input, Text);
    return 0;
  }

  const bool Accepted = ErrorPos == 0;
  if (Accepted != MatchesNumberSyntax(Text)) Fail("acceptance differs from the syntax", Input);
  if (!Accepted) {
    if (ErrorPos < 1 || static_cast<std::size_t>(ErrorPos) > Text.size() + 1) {
      Fail("error position outside the text", Input);
    }
    return 0;
  }

  const std::string Copy(Text);
  const TDecimalShape Shape = ShapeOf(Copy);
  const bool Negative = Copy.find('-') < Copy.find_first_of(".0123456789eE");
  if (!Shape.HasMantissaDigits || Shape.SignificantDigits == 0) {
    if (Value != 0 || std::signbit(Value) != Negative)
      Fail("a text without digits is not zero", Input);
    return 0;
  }
  const Extended Reference = std::strtold(Copy.c_str(), nullptr);
  if (std::isinf(Reference)) Fail("no EOverflow for a value beyond the range", Input);
  if (Shape.SignificantDigits <= 19 && Shape.Scale >= -27 && Shape.Scale <= 27) {
    if (Value != Reference || std::signbit(Value) != std::signbit(Reference)) {
      Fail("a value rounded once differs from strtold", Input);
    }
  } else if (UlpDistance(Value, Reference) > 1) {
    Fail("value more than one unit in the last place from strtold", Input);
  }
  return 0;
}
