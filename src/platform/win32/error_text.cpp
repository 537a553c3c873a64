/*
 * Turns a Windows error code into Shift-JIS text for the error box. ErrorText fetches the system's
 * message in Japanese and in the user's language, and ChooseErrorText takes the first usable text,
 * with the program's own wording ahead of both.
 */
#include "platform/win32/error_text.h"

#include "rtl/text.h"

namespace platform::win32 {

namespace {

// The causes that a change of the clock meets, in the words of this program.
std::string OwnText(DWORD Code) {
  switch (Code) {
  case ERROR_PRIVILEGE_NOT_HELD:
    return Sjis(u8"時刻を変更する特権がありません。管理者として実行してください。");
  case ERROR_ACCESS_DENIED: return Sjis(u8"アクセスが拒否されました。");
  case ERROR_INVALID_PARAMETER: return Sjis(u8"変更後の時刻が扱える範囲にありません。");
  case ERROR_NOT_SUPPORTED: return Sjis(u8"このシステムでは時刻を変更できません。");
  // An empty result sends ChooseErrorText on to the system's messages.
  default: return {};
  }
}

} // namespace

// A character the code page lacks comes back from the round trip as a different one, so the
// comparison fails.
bool FitsCodePage932(std::u16string_view Text) { return SjisToUtf16(Utf16ToSjis(Text)) == Text; }

// Each step runs only while Text is still empty. Code 5 stops at OwnText and ends in "(エラー 5)",
// whatever the system's messages say.
std::string ChooseErrorText(DWORD Code, std::u16string_view Japanese, std::u16string_view User) {
  std::string Text = OwnText(Code);
  if (Text.empty() && !Japanese.empty() && FitsCodePage932(Japanese)) Text = Utf16ToSjis(Japanese);
  if (Text.empty() && !User.empty() && FitsCodePage932(User)) Text = Utf16ToSjis(User);
  if (Text.empty()) Text = Sjis(u8"システムのエラーです。");
  return Text + Sjis(u8" (エラー ") + std::to_string(Code) + ")";
}

std::u16string SystemMessage(DWORD Code, LANGID Language) {
  wchar_t* Buffer = nullptr;
  // With ALLOCATE_BUFFER the function stores a pointer, hence the address of Buffer behind the
  // cast. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are passed.
  const DWORD Length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, Code, Language, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
  std::u16string Text;
  if (Buffer) {
    Text.assign(reinterpret_cast<const char16_t*>(Buffer), Length);
    ::LocalFree(Buffer);
  }
  while (!Text.empty() && (Text.back() == u'\r' || Text.back() == u'\n' || Text.back() == u' '))
    Text.pop_back();
  return Text;
}

std::string ErrorText(DWORD Code) {
  // Asking for Japanese fails where the system has no Japanese messages installed.
  return ChooseErrorText(Code,
                         SystemMessage(Code, MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN)),
                         SystemMessage(Code, 0));
}

} // namespace platform::win32
