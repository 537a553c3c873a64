#pragma once

#include "rtl/text.h"

#include <string>
#include <string_view>

// The system's Shift-JIS texts as the wide strings of the Win32 API, and back.
namespace forms::win32 {

inline std::wstring Wide(std::string_view Sjis) {
  const std::u16string Text = SjisToUtf16(Sjis);
  return std::wstring(Text.begin(), Text.end());
}

inline std::string Narrow(std::wstring_view Text) {
  return Utf16ToSjis(
      std::u16string_view(reinterpret_cast<const char16_t*>(Text.data()), Text.size()));
}

} // namespace forms::win32
