#pragma once

#include "forms/font.h"

#include <QFont>
#include <QString>

namespace forms::qt {

// Makes fontconfig map the Windows fonts the forms ask for to the IPA fonts. Call before the
// QApplication exists.
void LoadFontAliases();

// The family that fontconfig, aliases applied, gives for Name; looked up once per name. Qt would
// otherwise search its whole fallback list for a family it does not have, at every start.
QString ResolveFamily(const QString& Name);

// A font description as Qt sees it: a negative Height is the pixel size of the characters.
QFont ToQFont(const TFont& Font);

} // namespace forms::qt
