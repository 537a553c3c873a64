/*
 * Converts between Shift-JIS system strings and Qt's UTF-16, in both directions.
 */
#include "forms/qt/qt_text.h"

#include "rtl/text.h"

namespace forms::qt {

QString ToQt(const std::string& Sjis) {
  const std::u16string Wide = SjisToUtf16(Sjis);
  QString Result = QString::fromUtf16(Wide.data(), static_cast<qsizetype>(Wide.size()));
  // Done after decoding, so a 0x5C trail byte inside a double-byte character is left alone.
  Result.replace(QChar(0x5C), QChar(0xA5));
  return Result;
}

std::string FromQt(const QString& Text) {
  return Utf16ToSjis(std::u16string_view(reinterpret_cast<const char16_t*>(Text.utf16()),
                                         static_cast<std::size_t>(Text.size())));
}

} // namespace forms::qt
