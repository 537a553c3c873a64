#pragma once

#include "rtl/date_time.h"

#include <string_view>

// The date and time separators of the user's locale (LC_TIME).
namespace platform::posix {

// The separators that locale formats (nl_langinfo's D_FMT and T_FMT) show: the text between
// their first two conversions when it is one ASCII character, otherwise "/" and ":".
TFormatSettings SeparatorsFromFormats(std::string_view DateFormat, std::string_view TimeFormat);

// The separators of the user's LC_TIME, read anew on every call; the defaults where the locale
// cannot be loaded.
TFormatSettings ReadFormatSettings();

} // namespace platform::posix
