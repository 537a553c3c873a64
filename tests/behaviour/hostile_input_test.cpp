// Hostile input at the clock-offset window: huge, broken and foreign clipboard texts and bursts
// of keys at full speed. The window stays and answers, and the Set click sets exactly the
// reading plus the offset that the fields show.
#include "app/clock_shift.h"
#include "controls/number_reading.h"
#include "form1_fixture.h"
#include "forms/clipbrd.h"
#include "rtl/date_time.h"
#include "support/system_time_records.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

class HostileInput : public Form1Fixture {
protected:
  static std::int64_t Shown(TVaIEdit& Field) {
    return CastSuji(TextToNumber(Field.Text()), Field.CastMode());
  }

  // Clicks Set, which takes the focus from the field, and checks the one clock call against the
  // values that the two fields then show.
  void ExpectSetCarriesTheShownOffset() {
    ASSERT_TRUE(Form1->GoBtn->Enabled());
    Driver->Click(*Form1->GoBtn);
    Driver->Process();
    ASSERT_EQ(Services.Set.size(), 1u);
    const TDateTime Target = IncOffset(SystemTimeToDateTime(Services.Reading),
                                       {std::chrono::seconds(Shown(*Form1->Ky_Sec)),
                                        std::chrono::milliseconds(Shown(*Form1->Ky_Milli))});
    const SYSTEMTIME E = app::ClockRecord(Target);
    const SYSTEMTIME& T = Services.Set[0];
    EXPECT_EQ(std::vector<int>(
                  {T.wYear, T.wMonth, T.wDay, T.wHour, T.wMinute, T.wSecond, T.wMilliseconds}),
              std::vector<int>(
                  {E.wYear, E.wMonth, E.wDay, E.wHour, E.wMinute, E.wSecond, E.wMilliseconds}))
        << "fields " << Form1->Ky_Sec->Text() << " s, " << Form1->Ky_Milli->Text() << " ms";
    EXPECT_EQ(Form1->Lb_DstTime->Caption(), FormatDateTime(app::kDisplayPattern, Target, {}));
  }
};

TEST_F(HostileInput, OverflowingPastesAreReportedAndTheWindowGoesOn) {
  ShowReady();
  const std::string Texts[] = {std::string(400, '9'), std::string(1 << 20, '7')};
  for (const std::string& Text : Texts) {
    SCOPED_TRACE(Text.size());
    Errors.clear();
    Clipboard().SetAsText(Text);
    Driver->PressKey('V', {ssCtrl});
    Driver->Process();
    EXPECT_EQ(Errors, std::vector<std::string>{"浮動小数点数のオーバーフロー"});
    EXPECT_EQ(Form1->Ky_Sec->Text(), "00");
    EXPECT_TRUE(Form1->Visible());
    EXPECT_TRUE(Form1->Ky_Sec->Focused());
  }
  Driver->TypeText("12");
  EXPECT_EQ(Form1->Ky_Sec->Text(), "12") << "the window answers keys again";
  Driver->PressKey(VK_DOWN);
  Driver->TypeText("-5");
  ExpectSetCarriesTheShownOffset();
  EXPECT_EQ(Form1->Lb_DstTime->Caption(), "2025/01/01 00:00:11:495");
}

// Texts that no backend can read as a number: each beeps and leaves the field as it was.
TEST_F(HostileInput, BrokenAndForeignTextsBeepAndLeaveTheFieldAlone) {
  struct Case {
    const char* Name;
    std::string Text;
    bool Foreign; // UTF-8 put on the clipboard by another program, not a Shift-JIS text of ours
  };
  const Case Cases[] = {
      {"NUL first",
       "\0"s
       "12",
       false},
      {"NUL only", "\0\0\0"s, false},
      {"lone Shift-JIS lead byte", "\x81", false},
      {"Shift-JIS lead byte after a digit", "1\x81", false},
      {"invalid UTF-8",
       "\xff\xfe"
       "12",
       true},
      {"cut UTF-8 sequence", "1\xc3", true},
      {"emoji", "\xf0\x9f\x98\x80", true},
      {"digits round an emoji",
       "1\xf0\x9f\x98\x80"
       "2",
       true},
      {"full-width digits", "\xef\xbc\x91\xef\xbc\x92", true},
  };
  ShowReady();
  Driver->TypeText("5");
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (C.Foreign) {
      if (!Driver->SetForeignClipboardText(C.Text)) continue;
    } else {
      Clipboard().SetAsText(C.Text);
    }
    const int BeepsBefore = Beeps;
    Driver->PressKey('V', {ssCtrl});
    EXPECT_EQ(Form1->Ky_Sec->Text(), "5");
    EXPECT_EQ(Beeps, BeepsBefore + 1);
  }
  EXPECT_TRUE(Errors.empty());
  Driver->TypeText("9");
  EXPECT_EQ(Form1->Ky_Sec->Text(), "59") << "the window answers keys again";
  ExpectSetCarriesTheShownOffset();
}

// As on Windows, whose clipboard text ends at its first NUL byte, the paste takes the text before
// it: the paste test must see the very text that the field takes.
TEST_F(HostileInput, NulByteEndsThePastedText) {
  ShowReady();
  Clipboard().SetAsText("5\0"s
                        "9");
  Driver->PressKey('V', {ssCtrl});
  EXPECT_EQ(Form1->Ky_Sec->Text(), "5");
  Driver->PressKey(VK_DOWN);
  if (Driver->SetForeignClipboardText("7\0"s
                                      "8")) {
    Driver->PressKey('V', {ssCtrl});
    EXPECT_EQ(Form1->Ky_Milli->Text(), "7");
  }
  EXPECT_TRUE(Errors.empty());
  EXPECT_EQ(Beeps, 0);
  Driver->TypeText("1");
  ExpectSetCarriesTheShownOffset();
}

// A burst of keys, most of them rejected, typed into each field without waiting: the field keeps
// the first characters that its filter lets through, up to its picture's length.
TEST_F(HostileInput, BurstsOfKeysAtFullSpeedIntoBothFields) {
  std::string Junk;
  for (int I = 0; I < 40; ++I) Junk += "a+ Zq!?#=" + std::to_string(I % 10) + "-.,/:\\";
  ShowReady();
  Driver->TypeText("x+ 4q2, " + Junk);
  EXPECT_EQ(Form1->Ky_Sec->Text(), "42,");
  Driver->PressKey(VK_DOWN);
  EXPECT_EQ(Form1->Ky_Sec->Text(), "42");
  Driver->TypeText("q-w1e.5r " + Junk);
  EXPECT_EQ(Form1->Ky_Milli->Text(), "-1.5");
  for (int I = 0; I < 200; ++I) Driver->PressKey(I % 3 ? VK_BACK : VK_RIGHT);
  EXPECT_EQ(Form1->Ky_Milli->Text(), "");
  Driver->TypeText("-38" + Junk);
  EXPECT_EQ(Form1->Ky_Milli->Text(), "-380");
  EXPECT_TRUE(Errors.empty());
  ExpectSetCarriesTheShownOffset();
  EXPECT_EQ(Form1->Lb_DstTime->Caption(), "2025/01/01 00:00:41:120");
}

} // namespace
