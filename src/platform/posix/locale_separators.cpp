#include "platform/posix/locale_separators.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string>

namespace platform::posix {

namespace {

// The text between the first two conversions of a strftime format, if there are two.
std::optional<std::string> TextBetweenConversions(std::string_view Format) {
  int Conversions = 0;
  std::string Text;
  for (std::size_t I = 0; I < Format.size(); ++I) {
    if (Format[I] != '%') {
      if (Conversions == 1) Text += Format[I];
      continue;
    }
    if (I + 1 < Format.size() && Format[I + 1] == '%') {
      if (Conversions == 1) Text += '%';
      ++I;
      continue;
    }
    // Flags, width and the E or O modifier belong to the conversion.
    ++I;
    while (I < Format.size() && std::strchr("_-0^#", Format[I])) ++I;
    while (I < Format.size() && Format[I] >= '0' && Format[I] <= '9') ++I;
    if (I < Format.size() && (Format[I] == 'E' || Format[I] == 'O')) ++I;
    if (I >= Format.size()) break; // a lone "%" at the end converts nothing
    if (++Conversions == 2) return Text;
  }
  return std::nullopt;
}

char SeparatorOr(std::string_view Format, char Default) {
  const std::optional<std::string> Text = TextBetweenConversions(Format);
  // A byte beyond ASCII would mean something else in the system's code page.
  if (!Text || Text->size() != 1 || (*Text)[0] < 0x20 || (*Text)[0] > 0x7E) return Default;
  return (*Text)[0];
}

} // namespace

TFormatSettings SeparatorsFromFormats(std::string_view DateFormat, std::string_view TimeFormat) {
  const TFormatSettings Defaults;
  return {SeparatorOr(DateFormat, Defaults.DateSeparator),
          SeparatorOr(TimeFormat, Defaults.TimeSeparator)};
}

TFormatSettings ReadFormatSettings() {
  // A locale object of its own leaves the process's locale as it is.
  const locale_t User = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
  if (User == static_cast<locale_t>(nullptr)) return {};
  const TFormatSettings Settings =
      SeparatorsFromFormats(nl_langinfo_l(D_FMT, User), nl_langinfo_l(T_FMT, User));
  freelocale(User);
  return Settings;
}

} // namespace platform::posix
