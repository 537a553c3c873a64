#pragma once

#include <cstdio>
#include <optional>

namespace app {

// The Linux program's arguments: --help and --version print a short text to Out; anything else
// is a usage error on Err. Returns the exit status when the program must end here, nothing when
// it goes on to its window.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::FILE* Out,
                                     std::FILE* Err);

} // namespace app
