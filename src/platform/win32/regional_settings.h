#pragma once

#include "rtl/date_time.h"

#include <string_view>

namespace platform::win32 {

// One separator as the labels use it: a setting that is missing, longer than one character or
// without a single-byte form in code page 932 gives Default.
char SeparatorOrDefault(std::u16string_view Setting, char Default);

// The current user's date and time separators, read anew from the locale on every call.
TFormatSettings ReadRegionalSettings();

} // namespace platform::win32
