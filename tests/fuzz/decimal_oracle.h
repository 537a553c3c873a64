#pragma once

// Independent judges for the fuzz targets: the number syntax as a POSIX regular expression and
// the C library's conversions, so that no property is checked against the code under test.

#include <cstdint>
#include <string>
#include <string_view>

// Stops the run with a message; libFuzzer then keeps the input as a finding.
[[noreturn]] void Fail(const char* What, std::string_view Input);

// The text up to its first NUL byte.
std::string_view UpToNul(std::string_view Text);

// Whether Text (without NUL bytes) is a number of the field syntax: blanks, a sign, digits, a
// point with digits, an exponent; something after the sign.
bool MatchesNumberSyntax(std::string_view Text);

// The shape of the decimal number at the start of Text after blanks and a sign, as far as it
// reads: significant digits (from the first non-zero one), the power of ten that scales the digit
// string (exponent less fraction digits, clamped), and whether it has any digit before the
// exponent.
struct TDecimalShape {
  std::int64_t SignificantDigits = 0;
  std::int64_t Scale = 0;
  bool HasMantissaDigits = false;
};
TDecimalShape ShapeOf(std::string_view Text);

// How many units in the last place of Reference the value A lies from it.
double UlpDistance(double A, double Reference);
