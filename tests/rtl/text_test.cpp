#include "rtl/text.h"

#include <gtest/gtest.h>

namespace {

struct RoundTrip {
  const char* Utf8;
  const char* Sjis;
};

TEST(Text, ConvertsTheSystemsTextsBothWays) {
  const RoundTrip Cases[] = {
      {"", ""},
      {"-99", "-99"},
      {"\\", "\\"},
      {"設定", "\x90\xDD\x92\xE8"},
      {"システム時刻設定", "\x83\x56\x83\x58\x83\x65\x83\x80\x8E\x9E\x8D\x8F\x90\xDD\x92\xE8"},
      {"　　秒", "\x81\x40\x81\x40\x95\x62"},
      {"－", "\x81\x7C"},
      {"ｱｲ", "\xB1\xB2"},
      {"１２", "\x82\x50\x82\x51"},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(Utf8ToSjis(C.Utf8), C.Sjis) << C.Utf8;
    EXPECT_EQ(SjisToUtf8(C.Sjis), C.Utf8) << C.Utf8;
    EXPECT_EQ(Utf16ToSjis(SjisToUtf16(C.Sjis)), C.Sjis) << C.Utf8;
  }
}

TEST(Text, LiteralsConvertLikeRuntimeText) {
  EXPECT_EQ(Sjis(u8"警告"), Utf8ToSjis("警告"));
  EXPECT_EQ(Sjis(u8"警告").size(), 4u);
}

// The literals are split where a hex escape must end.
// clang-format off
TEST(Text, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToSjis("1\xF0\x9F\x98\x80" "2"), "1?2");     // emoji: one character, one "?"
  EXPECT_EQ(Utf16ToSjis(u"1\U0001F600" "2"), "1?2");         // a surrogate pair
  EXPECT_EQ(Utf16ToSjis(std::u16string(u"\xD800" "5")), "?5"); // unpaired surrogate
  EXPECT_EQ(Utf8ToSjis("\xFF" "5\xC3"), "?5?");              // invalid bytes, truncated sequence
  EXPECT_EQ(Utf8ToSjis("\xC0\xB5"), "??");                   // overlong "5" is no digit
  EXPECT_EQ(Utf8ToSjis("\xED\xA0\x80"), "???");              // encoded surrogate
  EXPECT_EQ(Utf8ToSjis(std::string("1\0" "2", 3)), std::string("1\0" "2", 3));
}
// clang-format on

TEST(Text, YenSignAndOverlineMapToTheirBytes) {
  EXPECT_EQ(Utf8ToSjis("¥1,000"), "\\1,000");
  EXPECT_EQ(Utf16ToSjis(u"\u203E"), "~");
}

// Characters with several encodings take the one Windows writes: JIS before NEC row 13, NEC row
// 13 before IBM, IBM before the NEC-selected IBM rows 0xED/0xEE. Every pair still decodes.
TEST(Text, CharactersWithSeveralEncodingsTakeTheOneWindowsWrites) {
  const struct {
    const char16_t* Text;
    const char* Written;
    const char* AlsoDecoded;
  } Cases[] = {
      {u"\uFFE2", "\x81\xCA", "\xEE\xF9"}, // ¬: JIS, not NEC-selected IBM
      {u"\u2252", "\x81\xE0", "\x87\x90"}, // ≒: JIS, not NEC row 13
      {u"\u2160", "\x87\x54", "\xFA\x4A"}, // Ⅰ: NEC row 13, not IBM
      {u"\u2170", "\xFA\x40", "\xEE\xEF"}, // ⅰ: IBM, not NEC-selected IBM
      {u"\u7E8A", "\xFA\x5C", "\xED\x40"}, // 纊
      {u"\uFF02", "\xFA\x57", "\xEE\xFC"}, // ＂
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(Utf16ToSjis(C.Text), C.Written) << C.Written;
    EXPECT_EQ(SjisToUtf16(C.Written), C.Text) << C.Written;
    EXPECT_EQ(SjisToUtf16(C.AlsoDecoded), C.Text) << C.AlsoDecoded;
  }
}

TEST(Text, UndecodableBytesBecomeReplacementCharacters) {
  EXPECT_EQ(SjisToUtf16("\x81"), u"\uFFFD"); // lead byte at the end
  EXPECT_EQ(SjisToUtf16("\x81"
                        "1"),
            u"\uFFFD"
            "1");                                // lead byte before a non-trail byte
  EXPECT_EQ(SjisToUtf16("\x85\x40"), u"\uFFFD"); // undefined pair
}

TEST(Text, LeadBytesAreThoseOfTheTwoByteRowsOnly) {
  const struct {
    unsigned char Byte;
    bool Lead;
  } Cases[] = {
      {0x5C, false}, {0x80, false}, {0x81, true}, {0x9F, true}, {0xA0, false},
      {0xA1, false}, {0xDF, false}, {0xE0, true}, {0xFC, true}, {0xFD, false},
  };
  for (const auto& Case : Cases) EXPECT_EQ(IsSjisLead(Case.Byte), Case.Lead) << int(Case.Byte);
}

TEST(TrimBlanks, RemovesOnlyWholeBlankCharactersRoundTheText) {
  const struct {
    std::string Text;
    std::string Trimmed;
  } Cases[] = {
      {Sjis(u8"　　秒"), Sjis(u8"秒")},
      {Sjis(u8" 現在時刻へ加算(－指定可) "), Sjis(u8"現在時刻へ加算(－指定可)")},
      {Sjis(u8"\t 　ミリ 秒　\r\n"), Sjis(u8"ミリ 秒")},
      {Sjis(u8"　 　"), ""},
      {"", ""},
      // 0x81 0x40 inside other characters: "メ" is 0x83 0x81, "ァ" 0x83 0x40.
      {Sjis(u8"メ@"), Sjis(u8"メ@")},
      {Sjis(u8"ァ"), Sjis(u8"ァ")},
      {Sjis(u8"　ァ　"), Sjis(u8"ァ")},
      {"\x83", "\x83"}, // a lone lead byte at the end is kept
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(TrimBlanks(Case.Text), Case.Trimmed) << SjisToUtf8(Case.Text);
}

} // namespace
