#pragma once

#include "rtl/extended.h"

#include <cstdint>
#include <string_view>

// How the number read from a field's text becomes its integer value.
enum TCastMode : unsigned char { cmTrunc = 0, cmRound = 1 };

// Reads a decimal number: leading blanks, an optional sign, digits, an optional point and
// fraction, an optional exponent, nothing after; a NUL byte ends the text. ErrorPos is 0 when the
// text is accepted, else the 1-based position of the first byte that does not fit (length + 1
// when the text ends too early). The value is the decimal number rounded once to Extended, to
// nearest with ties to even. A rejected text still gives the value of what was read before
// the offending byte. Throws EOverflow when the value passes the Extended range, counting the
// digits from the first non-zero one, fraction digits included.
Extended ParseDecimal(std::string_view Text, int& ErrorPos);

// The number a field's displayed text holds: keeps only "-", "." and digits, moves a trailing
// minus to the front and reads the rest; 0 for anything unreadable. Throws EOverflow when the
// digits read do not fit a double, even if the text is then rejected.
double TextToNumber(std::string_view Text);

// The 64-bit integer for Value: cmTrunc truncates toward zero, cmRound rounds half to even.
// Throws EInvalidOp for NaN and for results outside the signed 64-bit range.
std::int64_t CastSuji(double Value, TCastMode Mode);
