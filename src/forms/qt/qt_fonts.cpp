#include "forms/qt/qt_fonts.h"

#include "font_aliases.h"
#include "forms/qt/qt_text.h"

#include <QHash>
#include <algorithm>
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

namespace {

bool IsInstalled(FcFontSet* Fonts, const FcChar8* Family) {
  for (int I = 0; Fonts && I < Fonts->nfont; ++I) {
    FcChar8* Name = nullptr;
    for (int N = 0; FcPatternGetString(Fonts->fonts[I], FC_FAMILY, N, &Name) == FcResultMatch; ++N)
      if (FcStrCmpIgnoreCase(Name, Family) == 0) return true;
  }
  return false;
}

} // namespace

QString ResolveFamily(const QString& Name) {
  static QHash<QString, QString> Cache;
  if (auto It = Cache.constFind(Name); It != Cache.constEnd()) return *It;
  // The first installed family of the name's substitutions (the aliases above) is the family a
  // match would give; looking it up directly spares scoring every installed font. Without one
  // the name goes to Qt as it is and Qt's own fall-back applies.
  QString Family = Name;
  const QByteArray Utf8 = Name.toUtf8();
  if (FcPattern* Pattern = FcPatternCreate()) {
    FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Utf8.constData()));
    FcConfigSubstitute(nullptr, Pattern, FcMatchPattern);
    FcFontSet* Fonts = FcConfigGetFonts(nullptr, FcSetSystem);
    FcChar8* Candidate = nullptr;
    for (int N = 0; FcPatternGetString(Pattern, FC_FAMILY, N, &Candidate) == FcResultMatch; ++N)
      if (IsInstalled(Fonts, Candidate)) {
        Family = QString::fromUtf8(reinterpret_cast<const char*>(Candidate));
        break;
      }
    FcPatternDestroy(Pattern);
  }
  Cache.insert(Name, Family);
  return Family;
}

QFont ToQFont(const TFont& Font) {
  QFont Result(ResolveFamily(ToQt(Font.Name())));
  Result.setPixelSize(Font.Height() < 0 ? -Font.Height() : std::max(1, Font.Height()));
  Result.setBold(Font.Style() & fsBold);
  Result.setItalic(Font.Style() & fsItalic);
  Result.setUnderline(Font.Style() & fsUnderline);
  Result.setStrikeOut(Font.Style() & fsStrikeOut);
  return Result;
}

} // namespace forms::qt
