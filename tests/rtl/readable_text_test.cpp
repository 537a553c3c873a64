#include "rtl/readable_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitLines(const std::string& Text) {
  std::vector<std::string> Lines(1);
  for (const char C : Text) {
    if (C == '\n')
      Lines.emplace_back();
    else
      Lines.back() += C;
  }
  return Lines;
}

// Columns of a UTF-8 line as the box counts them: two for a character from U+1100 on.
std::size_t Columns(const std::string& Line) {
  std::size_t Count = 0;
  for (std::size_t I = 0; I < Line.size();) {
    const auto Lead = static_cast<unsigned char>(Line[I]);
    const std::size_t Length = Lead < 0x80 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
    const bool Wide = Length > 3 || (Length == 3 && Line.compare(I, 3, "\xE1\x84\x80") >= 0);
    Count += Wide ? 2 : 1;
    I += Length;
  }
  return Count;
}

TEST(ReadableText, ShortTextsStayAsTheyAreButForControlCharacters) {
  const TReadableLimits Small{10, 3};
  struct {
    const char* Text;
    const char* Shown;
  } const Cases[] = {
      {"", ""},
      {"Permission denied", "Permission\ndenied"},
      {"<b>bo</b>", "<b>bo</b>"},                   // markup is text like any other
      {"a\tb\x1b[31mc", "a b [31mc"},               // no tab, no terminal escape
      {"one\r\ntwo\rthree", "one\ntwo\nthree"},     // every line break is one
      {"\xff\xc0 x", "\xEF\xBF\xBD\xEF\xBF\xBD x"}, // no UTF-8: U+FFFD
      {"ab cd ef gh", "ab cd ef\ngh"},              // a line breaks at its last space
      {"abcde fghi jk", "abcde fghi\njk"},          // or at a space that comes when it is full
      {"abcdefghijkl", "abcdefghij\nkl"},           // a word longer than a line breaks where full
      {"時刻を変更できませんでした", "時刻を変更\nできません\nでした"}, // wide: two columns each
      {"aaaa bbbb cccc dddd eeee ffff", "aaaa bbbb\ncccc dddd\neeee ffff"},
      {"aaaa bbbb cccc dddd eeee ffff g", "aaaa bbbb\ncccc dddd\neeee fff…"},
      {"1\n2\n3\n4", "1\n2\n3…"},
  };
  for (const auto& C : Cases) EXPECT_EQ(ReadableText(C.Text, Small), C.Shown) << C.Text;
}

// A service may send anything: whatever it sends, the box gets at most the given lines, each
// at most the given width, so it fits the screen.
TEST(ReadableText, AnyTextFitsTheLimits) {
  const std::string Word(10000, 'x');
  std::string Megabyte;
  while (Megabyte.size() < (1u << 20)) Megabyte += "エラー error <p>&amp; \t";
  const std::string Lines(5000, '\n');
  for (const std::string* Text : std::vector<const std::string*>{&Word, &Megabyte, &Lines}) {
    const std::string Shown = ReadableText(*Text);
    const std::vector<std::string> Split = SplitLines(Shown);
    EXPECT_LE(Split.size(), TReadableLimits{}.Lines);
    for (const std::string& Line : Split) EXPECT_LE(Columns(Line), TReadableLimits{}.Columns);
    EXPECT_EQ(Shown.substr(Shown.size() - 3), "…") << "the cut is marked";
  }
  EXPECT_EQ(SplitLines(ReadableText(Word)).front(), std::string(60, 'x'));
}

} // namespace
