/*
 * Checks the choice of an error message that can be shown in code page 932: our own text for known
 * codes, else the system's Japanese text, else the user's language if no letter is lost, else a
 * general sentence. The code in decimal ends each message.
 */
#include "platform/win32/error_text.h"
#include "rtl/text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using platform::win32::ChooseErrorText;
using platform::win32::ErrorText;
using platform::win32::FitsCodePage932;

// The functions return Shift_JIS while the expected literals here are UTF-8.
std::string Utf8(const std::string& Sjis) { return SjisToUtf8(Sjis); }

TEST(ErrorText, KnownCausesHaveOurOwnJapaneseTextAndTheCode) {
  struct Case {
    DWORD Code;
    const char* Expected;
  } const Cases[] = {
      {ERROR_PRIVILEGE_NOT_HELD,
       "時刻を変更する特権がありません。管理者として実行してください。 (エラー 1314)"},
      {ERROR_ACCESS_DENIED, "アクセスが拒否されました。 (エラー 5)"},
      {ERROR_INVALID_PARAMETER, "変更後の時刻が扱える範囲にありません。 (エラー 87)"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Utf8(ErrorText(C.Code)), C.Expected);
    // Whatever the system would say, in whatever language.
    EXPECT_EQ(Utf8(ChooseErrorText(C.Code, u"", u"Ne b\u00e9n\u00e9ficie pas")), C.Expected);
  }
}

TEST(ErrorText, TheSystemsTextOnlyWhereNoLetterIsLost) {
  const std::u16string Japanese = u"\u30d5\u30a1\u30a4\u30eb\u304c\u3042\u308a\u307e\u305b\u3093";
  struct Case {
    std::u16string Japanese, User;
    const char* Expected;
  } const Cases[] = {
      {Japanese, u"The file was not found.", "ファイルがありません (エラー 2)"},
      {u"", u"The file was not found.", "The file was not found. (エラー 2)"},
      {u"", u"Le fichier sp\u00e9cifi\u00e9 est introuvable.", "システムのエラーです。 (エラー 2)"},
      {u"", u"Die Datei wurde nicht gefunden \u00fc.", "システムのエラーです。 (エラー 2)"},
      {u"", u"", "システムのエラーです。 (エラー 2)"},
  };
  for (const Case& C : Cases) {
    // The code stays 2, which has no text of our own, so only the two system texts decide the
    // outcome.
    const std::string Text = ChooseErrorText(2, C.Japanese, C.User);
    EXPECT_EQ(Utf8(Text), C.Expected);
    // Searching bytes is sound here: the second byte of a Shift_JIS character is never below 0x40,
    // and '?' is 0x3F.
    EXPECT_EQ(Text.find('?'), std::string::npos);
  }
}

TEST(FitsCodePage932, OnlyTextThatComesBackUnchanged) {
  EXPECT_TRUE(FitsCodePage932(u"Access is denied."));
  EXPECT_TRUE(FitsCodePage932(u"\u30a2\u30af\u30bb\u30b9\uff08\u7ba1\u7406\u8005\uff09"));
  // A question mark in the source text is no sign of loss; what counts is whether the round trip
  // gives the same text.
  EXPECT_TRUE(FitsCodePage932(u"a real ? stays"));
  EXPECT_FALSE(FitsCodePage932(u"privil\u00e8ge"));
  EXPECT_FALSE(FitsCodePage932(u"\u20ac"));
  EXPECT_FALSE(FitsCodePage932(u"\u00dcberpr\u00fcfung"));
}

TEST(ErrorText, AnyOtherCodeReadsWithoutQuestionMarks) {
  // The system's wording differs between machines, so only the ending and the absence of '?' are
  // checked. 0x12345 must appear as 74565.
  for (const DWORD Code : {DWORD(2), DWORD(32), DWORD(1450), DWORD(0x12345)}) {
    const std::string Text = ErrorText(Code);
    EXPECT_EQ(Text.find('?'), std::string::npos) << Utf8(Text);
    EXPECT_NE(Text.find(Sjis(u8"(エラー ") + std::to_string(Code) + ")"), std::string::npos)
        << Utf8(Text);
  }
}

} // namespace
