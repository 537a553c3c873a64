#pragma once

#include "forms/font.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

namespace forms::qt {

// System strings are Shift-JIS; the byte 0x5C shows as the yen sign, as on Windows.
QString ToQt(const std::string& Sjis);
std::string FromQt(const QString& Text);

// A font description as Qt sees it: a negative Height is the pixel size of the characters.
QFont ToQFont(const TFont& Font);
// The family that fontconfig, aliases applied, gives for Name; looked up once per name. Qt would
// otherwise search its whole fallback list for a family it does not have, at every start.
QString ResolveFamily(const QString& Name);
// Invalid for the system colours, which the style's palette already holds.
QColor ToQColor(TColor Color);

} // namespace forms::qt
