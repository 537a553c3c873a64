#pragma once

#include <string>
#include <string_view>

namespace forms {

// Text without the blanks round it: control characters, spaces and the ideographic space of
// code page 932 (0x81 0x40). Text is Shift-JIS; a trail byte is never taken for a blank.
std::string TrimBlanks(std::string_view Text);

} // namespace forms
