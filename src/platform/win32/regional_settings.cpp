/*
 * Reads the user's date and time separators from the locale and reduces each to one code page 932
 * byte, with "/" and ":" as the fallbacks.
 */
#include "platform/win32/regional_settings.h"

#include "rtl/text.h"

#include <windows.h>

namespace platform::win32 {

namespace {

std::u16string ReadLocaleString(LCTYPE Type) {
  wchar_t Buffer[LOCALE_NAME_MAX_LENGTH] = {};
  const int Length =
      ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, Type, Buffer, LOCALE_NAME_MAX_LENGTH);
  // The returned length counts the terminating zero, so "/" comes back as 2 and one character is
  // kept.
  if (Length <= 1) return {}; // failed, or only the terminating zero
  return std::u16string(reinterpret_cast<const char16_t*>(Buffer), Length - 1);
}

} // namespace

char SeparatorOrDefault(std::u16string_view Setting, char Default) {
  // A separator such as ". " has two characters and falls back as a whole; it is not cut.
  if (Setting.size() != 1) return Default;
  const std::string Sjis = Utf16ToSjis(Setting);
  // "?" also stands for a character that code page 932 lacks.
  if (Sjis.size() != 1 || (Sjis[0] == '?' && Setting[0] != u'?')) return Default;
  return Sjis[0];
}

TFormatSettings ReadRegionalSettings() {
  TFormatSettings Settings;
  Settings.DateSeparator = SeparatorOrDefault(ReadLocaleString(LOCALE_SDATE), '/');
  Settings.TimeSeparator = SeparatorOrDefault(ReadLocaleString(LOCALE_STIME), ':');
  return Settings;
}

} // namespace platform::win32
