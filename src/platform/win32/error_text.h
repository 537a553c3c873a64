#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace platform::win32 {

// A Windows error code as the error box shows it, with the code after the text: our own
// Japanese text for the causes a clock change meets, else the system's text where it is Japanese
// or holds only characters of code page 932, else a general Japanese text. The box never shows
// "?" in place of a letter the code page lacks.
std::string ErrorText(DWORD Code);

// The system's message for Code in one language (0: the user's), without the line breaks at its
// end; empty when the system has none.
std::u16string SystemMessage(DWORD Code, LANGID Language);

// Chooses among the system's texts as ErrorText does; empty texts are missing ones.
std::string ChooseErrorText(DWORD Code, std::u16string_view Japanese, std::u16string_view User);

// Whether Text survives code page 932 unchanged.
bool FitsCodePage932(std::u16string_view Text);

} // namespace platform::win32
