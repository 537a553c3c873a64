#include "picture_oracle.h"

#include <cmath>
#include <cstddef>

namespace {

bool IsDigitPlace(char C) { return C == '9' || C == 'Z' || C == '-'; }

} // namespace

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
