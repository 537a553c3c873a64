#pragma once

#include <string>
#include <string_view>

// Edit pictures: one character per place of the shown text, made of "9" (digit), "Z" (digit or
// blank), "-" (floating digit or minus; last: trailing sign), ",", "/", ":" (separators) and "\"
// (first: currency sign; elsewhere: a separator).

// The picture a field takes for an assigned value: only the picture characters, in their order.
// An empty value, or one that keeps no character, gives "9", so a field always has a length
// limit.
std::string CleanMask(std::string_view Value);

// The text Picture makes of the whole number Value, exactly as long as Picture. High-order digits
// that find no place are cut. Magnitudes of 10^15 and above show the low-order digits of their
// exact integer value; NaN and infinities have no digits (an infinity keeps its sign).
std::string FormatByMask(std::string_view Picture, double Value);
