// CleanMask and FormatByMask: a cleaned picture holds only picture characters and is clean; the
// text has the picture's length; where the picture has room for the digits and the sign, the text
// reads back as the value.
#include "controls/edit_picture.h"
#include "controls/number_reading.h"
#include "decimal_oracle.h"
#include "picture_oracle.h"
#include "rtl/fpu.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::string_view kPictureChars = "9Z-,/:\\";

double ValueFrom(const std::uint8_t* Data) {
  std::int64_t Raw = 0;
  std::memcpy(&Raw, Data + 1, sizeof Raw);
  switch (Data[0] % 4) {
  case 0: {
    double Bits = 0; // any double: NaN, infinities, fractions, huge magnitudes
    std::memcpy(&Bits, &Raw, sizeof Bits);
    return Bits;
  }
  case 1: return static_cast<double>(Raw);                          // any Suji
  default: return static_cast<double>(Raw % 1'000'000'000'000'000); // within the digit range
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool Ready = (InitFloatingPoint(), true);
  (void)Ready;
  if (Size < 9) return 0;
  const double Value = ValueFrom(Data);
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  const std::string_view Assigned = Input.substr(9);

  const std::string Picture = CleanMask(Assigned);
  if (Picture.empty()) Fail("empty picture", Input);
  if (Picture.find_first_not_of(kPictureChars) != std::string::npos) {
    Fail("cleaned picture holds other characters", Input);
  }
  if (CleanMask(Picture) != Picture) Fail("cleaning a clean picture changes it", Input);
  std::string Kept;
  for (const char C : Assigned) {
    if (kPictureChars.find(C) != std::string_view::npos) Kept += C;
  }
  if (Picture != (Kept.empty() ? "9" : Kept)) Fail("cleaning lost or reordered characters", Input);

  const std::string Text = FormatByMask(Picture, Value);
  if (Text.size() != Picture.size()) Fail("text length differs from the picture", Input);
  if (Text.find_first_not_of("0123456789 -,/:\\") != std::string::npos) {
    Fail("text holds a character no place shows", Input);
  }
  const bool InRange = std::isfinite(Value) && std::fabs(Value) < 1e15;
  if (InRange && Value == std::trunc(Value) && HasRoom(Picture, Value) &&
      TextToNumber(Text) != Value) {
    Fail("text does not read back as the value", Input);
  }
  return 0;
}
