// CleanMask and FormatByMask: a cleaned picture holds only picture characters and is clean; the
// text has the picture's length; where the picture has room for the digits and the sign, the text
// reads back as the value.
#include "controls/edit_picture.h"
#include "controls/number_reading.h"
#include "decimal_oracle.h"
#include "rtl/fpu.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::string_view kPictureChars = "9Z-,/:\\";

bool IsDigitPlace(char C) { return C == '9' || C == 'Z' || C == '-'; }

// Whether the text of Picture for the whole number Value (|Value| < 10^15) must read back as
// Value. Worked out from the picture alone: the digit places the digits fill, and where the one
// floating minus of a negative value lands.
bool HasRoom(const std::string& Picture, double Value) {
  const std::size_t N = Picture.size();
  std::string Work = Picture;
  const bool Currency = Work[0] == '\\';
  if (Currency) Work[0] = N > 1 && Work[1] == '-' ? '-' : 'Z';
  const bool Trailing = Work[N - 1] == '-';
  const std::size_t End = Trailing ? N - 1 : N;
  const std::size_t First = Currency ? 1 : 0; // the currency place must stay blank

  std::size_t Digits = 0;
  for (double M = std::fabs(Value); M >= 1; M = std::floor(M / 10)) ++Digits;
  // Walk the digit places from the right until the digits are placed.
  std::size_t I = End;
  for (std::size_t Placed = 0; Placed < Digits; ++Placed) {
    while (I > First && !IsDigitPlace(Work[I - 1])) --I;
    if (I == First) return false;
    --I;
  }
  if (Value >= 0) return true;
  // The floating minus lands on the next "-" place, or on a separator whose left neighbour is one.
  std::size_t Minus = std::string::npos;
  for (std::size_t J = I; J-- > 0;) {
    if (Work[J] == '-' || (!IsDigitPlace(Work[J]) && J > 0 && Work[J - 1] == '-')) {
      Minus = J;
      break;
    }
  }
  if (Trailing) return Minus == std::string::npos; // else two signs
  if (Minus == std::string::npos || Minus < First) return false;
  // A "9" left of the minus would show a zero in front of it.
  return Work.substr(0, Minus).find('9') == std::string::npos;
}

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
