#pragma once

#include <string_view>

namespace platform {

// The lines of --help that belong to this platform, after the common text: how the clock is
// set here, what that needs, and where to read more; Japanese or English. Only the Linux program
// reads its command line; the Windows one, a program without a console, takes none.
std::string_view PlatformHelpLines(bool Japanese);

} // namespace platform
