#include "font_aliases.h"
#include "forms/qt/qt_backend.h"
#include "forms/qt/qt_text.h"

#include <QHash>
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

QString ResolveFamily(const QString& Name) {
  static QHash<QString, QString> Cache;
  if (auto It = Cache.constFind(Name); It != Cache.constEnd()) return *It;
  QString Family = Name;
  const QByteArray Utf8 = Name.toUtf8();
  if (FcPattern* Pattern = FcPatternCreate()) {
    FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Utf8.constData()));
    FcConfigSubstitute(nullptr, Pattern, FcMatchPattern);
    FcDefaultSubstitute(Pattern);
    FcResult Result = FcResultNoMatch;
    if (FcPattern* Match = FcFontMatch(nullptr, Pattern, &Result)) {
      FcChar8* Found = nullptr;
      if (FcPatternGetString(Match, FC_FAMILY, 0, &Found) == FcResultMatch)
        Family = QString::fromUtf8(reinterpret_cast<const char*>(Found));
      FcPatternDestroy(Match);
    }
    FcPatternDestroy(Pattern);
  }
  Cache.insert(Name, Family);
  return Family;
}

} // namespace forms::qt
