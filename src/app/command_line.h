#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace app {

// Whether the program's texts on the terminal are Japanese: the locale of its messages, the
// first of LC_ALL, LC_MESSAGES and LANG that is set and not empty (as POSIX orders them), names
// the language "ja". English otherwise, also in the C locale. Each may be null (unset).
bool JapaneseMessages(const char* LcAll, const char* LcMessages, const char* Lang);

// The program's arguments: --help (the common text, then PlatformHelp, the platform's own lines
// in the same language) and --version print to Out; anything else is a usage error on Err.
// Returns the exit status when the program must end here, nothing when it goes on to its window:
// 0 once the text is written, 1 when Out did not take it (one line on Err), 2 for a usage error.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, bool Japanese,
                                     std::string_view PlatformHelp, std::FILE* Out, std::FILE* Err);

} // namespace app
