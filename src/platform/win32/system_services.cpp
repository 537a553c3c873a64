#include "platform/system_services.h"

#include "platform/win32/regional_settings.h"
#include "rtl/errors.h"
#include "rtl/text.h"

#include <shlobj.h>
#include <string>
#include <windows.h>

namespace platform {

namespace {

// The system's text for an error code, in the user's language, with the code after it.
std::string SystemErrorText(DWORD Code) {
  wchar_t* Buffer = nullptr;
  const DWORD Length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
  std::u16string Text;
  if (Buffer) {
    Text.assign(reinterpret_cast<const char16_t*>(Buffer), Length);
    ::LocalFree(Buffer);
  }
  while (!Text.empty() && (Text.back() == u'\r' || Text.back() == u'\n' || Text.back() == u' '))
    Text.pop_back();
  return Utf16ToSjis(Text) + Sjis(u8" (エラー ") + std::to_string(Code) + ")";
}

class TWin32SystemServices final : public SystemServices {
public:
  SYSTEMTIME GetLocalTime() override {
    SYSTEMTIME Time{};
    ::GetLocalTime(&Time);
    return Time;
  }

  // Windows reads the record in the time zone in force at the moment of the call.
  void SetLocalTime(const TClockChange& Change) override {
    if (!::SetLocalTime(&Change.Target)) throw EClockNotSet(SystemErrorText(::GetLastError()));
  }

  bool IsUserAnAdmin() override { return ::IsUserAnAdmin() != FALSE; }

  TFormatSettings ReadFormatSettings() override { return win32::ReadRegionalSettings(); }
};

} // namespace

std::unique_ptr<SystemServices> CreateSystemServices() {
  return std::make_unique<TWin32SystemServices>();
}

} // namespace platform
