#include "font_aliases.h"
#include "forms/qt/qt_backend.h"

#include <cstdio>
#include <fontconfig/fontconfig.h>

namespace forms::qt {

void LoadFontAliases() {
  // The aliases join the system's configuration, which Qt loads anyway: a configuration of our
  // own would parse the system's files and its font caches a second time at every start.
  if (!FcInit() ||
      !FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                      reinterpret_cast<const FcChar8*>(kFontAliases), FcTrue))
    std::fputs("clockshift: font aliases not loaded; Japanese fonts may fall back\n", stderr);
}

} // namespace forms::qt
