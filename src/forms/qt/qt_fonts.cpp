#include "font_aliases.h"
#include "forms/qt/qt_backend.h"

#include <cstdio>
#include <fontconfig/fontconfig.h>

namespace forms::qt {

void LoadFontAliases() {
  FcConfig* Config = FcConfigCreate();
  if (!Config) return;
  if (!FcConfigParseAndLoadFromMemory(Config, reinterpret_cast<const FcChar8*>(kFontAliases),
                                      FcTrue) ||
      !FcConfigBuildFonts(Config) || !FcConfigSetCurrent(Config)) {
    std::fputs("clockshift: font aliases not loaded; Japanese fonts may fall back\n", stderr);
  }
  // FcConfigSetCurrent holds its own reference.
  FcConfigDestroy(Config);
}

} // namespace forms::qt
