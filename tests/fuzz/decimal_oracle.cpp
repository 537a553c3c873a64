/*
 * Judges decimal texts for the fuzz targets without the code under test, by a regular expression,
 * a count of digits and scale, and a distance between doubles; a broken property ends the process.
 * Texts should be cut at their first NUL before they come here, because regexec and strtoll stop
 * at one. The compiled expression is the only state kept between calls.
 */
#include "decimal_oracle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <regex.h>

void Fail(const char* What, std::string_view Input) {
  std::fprintf(stderr, "property violated: %s\ninput (%zu bytes): ", What, Input.size());
  // Unsigned, so that bytes from 0x80 up print as two hex digits. At most 200 bytes are shown,
  // while the size printed above is the full one.
  for (const unsigned char C : Input.substr(0, 200)) {
    if (C >= 0x20 && C < 0x7F) {
      std::fputc(C, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", C);
    }
  }
  std::fputc('\n', stderr);
  std::abort();
}

std::string_view UpToNul(std::string_view Text) { return Text.substr(0, Text.find('\0')); }

bool MatchesNumberSyntax(std::string_view Text) {
  static regex_t Number = [] {
    regex_t R;
    regcomp(&R, "^ *[+-]?[0-9]*(\\.[0-9]*)?([eE][+-]?[0-9]+)?$", REG_EXTENDED | REG_NOSUB);
    return R;
  }();
  // Every part of the expression is optional, so it would also match blanks alone or a lone sign;
  // these checks refuse both first.
  std::size_t Body = Text.find_first_not_of(' ');
  if (Body == std::string_view::npos) return false;
  if (Text[Body] == '+' || Text[Body] == '-') ++Body;
  if (Body == Text.size()) return false;
  const std::string Copy(Text);
  return regexec(&Number, Copy.c_str(), 0, nullptr, 0) == 0;
}

TDecimalShape ShapeOf(std::string_view Text) {
  TDecimalShape Shape;
  std::size_t I = Text.find_first_not_of(' ');
  if (I == std::string_view::npos) return Shape;
  if (Text[I] == '+' || Text[I] == '-') ++I;
  bool InFraction = false;
  for (; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C == '.' && !InFraction) {
      InFraction = true;
    } else if (C >= '0' && C <= '9') {
      Shape.HasMantissaDigits = true;
      // Leading zeros do not count but later ones do: "0.050" gives 2 significant digits and scale
      // -3, that is 50 × 10^-3.
      if (Shape.SignificantDigits > 0 || C != '0') ++Shape.SignificantDigits;
      if (InFraction) --Shape.Scale;
    } else {
      break;
    }
  }
  if (I + 1 < Text.size() && (Text[I] == 'e' || Text[I] == 'E')) {
    const std::string Rest(Text.substr(I + 1));
    const std::size_t FirstDigit = Rest[0] == '+' || Rest[0] == '-' ? 1 : 0;
    if (FirstDigit < Rest.size() && Rest[FirstDigit] >= '0' && Rest[FirstDigit] <= '9') {
      const long long Exponent = std::strtoll(Rest.c_str(), nullptr, 10); // clamps on overflow
      // Clamped so that the sum with the fraction digits cannot overflow. "12.5e3" ends with scale
      // -1 + 3 = 2.
      Shape.Scale += std::clamp<long long>(Exponent, -1'000'000'000, 1'000'000'000);
    }
  }
  return Shape;
}

double UlpDistance(double A, double Reference) {
  if (A == Reference) return 0;
  // The unit is the gap above |Reference|, for either sign. At 1.0 it is 2^-52, so 1 - 2^-53 lies
  // half a unit away.
  const double Up = std::nextafter(std::fabs(Reference), std::numeric_limits<double>::infinity());
  return std::fabs(A - Reference) / (Up - std::fabs(Reference));
}
