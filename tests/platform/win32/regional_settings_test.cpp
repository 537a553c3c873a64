#include "platform/system_services.h"
#include "platform/win32/regional_settings.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace {

using platform::win32::SeparatorOrDefault;

TEST(SeparatorOrDefault, TakesOneCharacterWithASingleByteForm) {
  struct Case {
    std::u16string Setting;
    char Expected;
  } const Cases[] = {
      {u"/", '/'},         {u".", '.'},
      {u"-", '-'},         {u"?", '?'}, // a real question mark is no failed conversion
      {u"", '#'},                       // missing
      {u"//", '#'},                     // longer than one character
      {u"\u5e74", '#'},                 // two bytes in code page 932
      {u"\u20ac", '#'},                 // not in code page 932 at all
      {u"\uff61", '\xa1'},              // half-width katakana stop: one byte
  };
  for (const Case& C : Cases)
    EXPECT_EQ(SeparatorOrDefault(C.Setting, '#'), C.Expected)
        << "setting of " << C.Setting.size() << " characters, first U+" << std::hex
        << (C.Setting.empty() ? 0 : int(C.Setting[0]));
}

// Changes the user's separators as the regional settings do, and restores them afterwards.
class UserOverrides : public testing::Test {
protected:
  void SetUp() override {
    SavedDate = Read(LOCALE_SDATE);
    SavedTime = Read(LOCALE_STIME);
  }
  void TearDown() override {
    Write(LOCALE_SDATE, SavedDate);
    Write(LOCALE_STIME, SavedTime);
  }

  void Write(LCTYPE Type, const std::wstring& Value) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, Type, Value.c_str()))
        << "error " << GetLastError();
    ASSERT_EQ(Read(Type), Value);
  }

private:
  static std::wstring Read(LCTYPE Type) {
    wchar_t Buffer[LOCALE_NAME_MAX_LENGTH] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, Type, Buffer, LOCALE_NAME_MAX_LENGTH);
    return Buffer;
  }

  std::wstring SavedDate, SavedTime;
};

TEST_F(UserOverrides, SeparatorsFollowTheUsersSettingsOnEveryRead) {
  const auto Services = platform::CreateSystemServices();
  Write(LOCALE_SDATE, L".");
  Write(LOCALE_STIME, L".");
  TFormatSettings Settings = Services->ReadFormatSettings();
  EXPECT_EQ(Settings.DateSeparator, '.');
  EXPECT_EQ(Settings.TimeSeparator, '.');

  // A change is seen by the next read, without a restart.
  Write(LOCALE_SDATE, L"-");
  Write(LOCALE_STIME, L"\u6642"); // two bytes in code page 932
  Settings = Services->ReadFormatSettings();
  EXPECT_EQ(Settings.DateSeparator, '-');
  EXPECT_EQ(Settings.TimeSeparator, ':');
}

TEST_F(UserOverrides, LongerSeparatorsFallBackToSlashAndColon) {
  Write(LOCALE_SDATE, L". ");
  Write(LOCALE_STIME, L"::");
  const TFormatSettings Settings = platform::CreateSystemServices()->ReadFormatSettings();
  EXPECT_EQ(Settings.DateSeparator, '/');
  EXPECT_EQ(Settings.TimeSeparator, ':');
}

} // namespace
