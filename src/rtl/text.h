#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts of the system are Shift-JIS (code page 932) byte strings. These convert them at the
// edges: to UTF-16 for native windows, to UTF-8 for terminals and logs of tests; and read them
// character by character where a byte alone could be half a character.

// A byte that begins a two-byte character of code page 932.
constexpr bool IsSjisLead(unsigned char B) {
  return (B >= 0x81 && B <= 0x9F) || (B >= 0xE0 && B <= 0xFC);
}

// Undecodable bytes become U+FFFD.
std::u16string SjisToUtf16(std::string_view Sjis);
std::string SjisToUtf8(std::string_view Sjis);

// Characters without a code page 932 form become "?"; so do unpaired surrogates and invalid
// UTF-8 sequences (one "?" per bad byte). U+00A5 (yen) maps to 0x5C and U+203E to 0x7E, as the
// code page shows them.
std::string Utf16ToSjis(std::u16string_view Text);
std::string Utf8ToSjis(std::string_view Text);

// The character that starts at Text[I], moving I past it; a byte that starts no valid UTF-8
// sequence is one U+FFFD, and I moves by one.
char32_t NextUtf8(std::string_view Text, std::size_t& I);
void AppendUtf8(std::string& Out, char32_t C);

// A Japanese literal of the source (UTF-8) as a system string. The one place where literals
// are converted.
inline std::string Sjis(std::u8string_view Literal) {
  return Utf8ToSjis(
      std::string_view(reinterpret_cast<const char*>(Literal.data()), Literal.size()));
}

// Text without the blanks round it: control characters, spaces and the ideographic space of
// code page 932 (0x81 0x40). Text is Shift-JIS; a trail byte is never taken for a blank.
std::string TrimBlanks(std::string_view Text);
