// ParseDecimal: acceptance follows the number syntax, and the value is the C library's reading of
// the same text rounded once; EOverflow only where the value really passes the range. Both
// implementations of Extended give the same bits and the same outcome.
#include "controls/decimal_reader.h"
#include "controls/number_reading.h"
#include "decimal_oracle.h"
#include "other_extended.h"
#include "rtl/errors.h"
#include "rtl/fpu.h"
#include "support/extended_reference.h"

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
  const long double Reference = std::strtold(Copy.c_str(), &End);
  const auto Read = ShapeOf(Copy.substr(0, static_cast<std::size_t>(End - Copy.c_str())));
  const auto Digits = ShapeOf(Text).SignificantDigits;
  if (!std::isinf(Reference) && Digits < kRangeDigits && Read.SignificantDigits < kRangeDigits) {
    Fail("EOverflow for a value inside the range", Input);
  }
}

// The other implementation of Extended reads the same text to the same bits or also overflows.
void CheckOtherImplementation(std::string_view Input, bool Overflow, Extended Value, int ErrorPos) {
  int OtherPos = -1;
  try {
    const OtherExtended Other = ParseDecimalIn<OtherExtended>(Input, OtherPos);
    if (Overflow || BitsOf(Other) != BitsOf(Value) || OtherPos != ErrorPos)
      Fail("the two implementations of Extended differ", Input);
  } catch (const EOverflow&) {
    if (!Overflow) Fail("only one implementation of Extended overflows", Input);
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
    CheckOtherImplementation(Input, true, 0, 0);
    return 0;
  }
  CheckOtherImplementation(Input, false, Value, ErrorPos);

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
    if (Value != 0 || SignBit(Value) != Negative) Fail("a text without digits is not zero", Input);
    return 0;
  }
  const TExtendedBits Reference = ReferenceBits(Copy);
  if (IsInfinite(FromExtendedBits<SoftExtended>(Reference)))
    Fail("no EOverflow for a value beyond the range", Input);
  if (BitsOf(Value) != Reference) Fail("the value differs from strtold's, rounded once", Input);
  return 0;
}
