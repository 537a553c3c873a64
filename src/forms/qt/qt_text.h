#pragma once

#include <QString>
#include <string>

namespace forms::qt {

// System strings are Shift-JIS; the byte 0x5C shows as the yen sign, as on Windows.
QString ToQt(const std::string& Sjis);
std::string FromQt(const QString& Text);

} // namespace forms::qt
