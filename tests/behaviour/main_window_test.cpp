// The clock-offset window itself on a real backend: start-up, the button state, the focus keys
// and the Set click, with real input and a recording clock.
#include "form1_fixture.h"
#include "forms/clipbrd.h"
#include "support/error_hook.h"
#include "support/system_time_records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using MainWindow = Form1Fixture;
using records::Members;
using records::Record;

TEST_F(MainWindow, StartsReadyWithTheFocusInTheSecondsField) {
  ShowReady();
  EXPECT_TRUE(Form1->Ky_Sec->Focused());
  EXPECT_FALSE(Form1->GoBtn->Enabled());
  EXPECT_FALSE(Form1->MsgPnl->Visible());
  EXPECT_EQ(Form1->Lb_OrgTime->Caption(), "");
  EXPECT_EQ(Form1->Ky_Sec->Text(), "00");
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(MainWindow, TypingFollowsTheButton) {
  ShowReady();
  Driver->TypeText("5");
  EXPECT_EQ(Form1->Ky_Sec->Text(), "5");
  EXPECT_TRUE(Form1->GoBtn->Enabled());
  Driver->PressKey(VK_BACK);
  EXPECT_EQ(Form1->Ky_Sec->Text(), "");
  EXPECT_FALSE(Form1->GoBtn->Enabled());
  Driver->PressKey(VK_DOWN);
  ASSERT_TRUE(Form1->Ky_Milli->Focused());
  Driver->TypeText("-1");
  EXPECT_TRUE(Form1->GoBtn->Enabled()) << "a non-zero Ky_Milli enables whatever Ky_Sec holds";
  Driver->TypeText("a+ ");
  EXPECT_EQ(Form1->Ky_Milli->Text(), "-1") << "letters, plus and blanks are dropped";
}

TEST_F(MainWindow, UpDownAndEnterFollowTheTabStops) {
  ShowReady();
  auto Run = [&](const char* Name, const std::vector<std::pair<Word, TShiftState>>& Keys,
                 const std::vector<TWinControl*>& Expected) {
    for (std::size_t I = 0; I < Keys.size(); ++I) {
      Driver->PressKey(Keys[I].first, Keys[I].second);
      EXPECT_TRUE(Expected[I]->Focused()) << Name << ", step " << I;
    }
  };
  // Button disabled: the two fields only, round and round.
  Run("disabled", {{VK_UP, {}}, {VK_UP, {ssShift}}, {VK_DOWN, {ssCtrl}}, {VK_RETURN, {}}},
      {Form1->Ky_Milli, Form1->Ky_Sec, Form1->Ky_Milli, Form1->Ky_Sec});
  // Button enabled: Enter in Ky_Milli goes to it and presses nothing; Up in Ky_Sec wraps to it.
  Driver->TypeText("1");
  ASSERT_TRUE(Form1->GoBtn->Enabled());
  Run("enabled", {{VK_RETURN, {}}, {VK_RETURN, {}}},
      {Form1->Ky_Milli, static_cast<TWinControl*>(Form1->GoBtn)});
  Form1->Ky_Sec->SetFocus();
  Run("enabled", {{VK_UP, {}}}, {Form1->GoBtn});
  EXPECT_EQ(Services.Readings, 0) << "Enter never presses the button";
  EXPECT_EQ(Form1->Ky_Milli->Text(), "000") << "Enter inserts nothing";
  EXPECT_EQ(Form1->Ky_Sec->Text(), "01");
}

TEST_F(MainWindow, ArrowsAlongTheLineStayInTheField) {
  ShowReady();
  Driver->TypeText("12");
  Driver->PressKey(VK_LEFT);
  Driver->PressKey(VK_HOME);
  Driver->PressKey(VK_DELETE);
  Driver->PressKey(VK_END);
  EXPECT_TRUE(Form1->Ky_Sec->Focused());
  EXPECT_EQ(Form1->Ky_Sec->Text(), "2");
}

TEST_F(MainWindow, EscapeNeitherClosesTheWindowNorClearsTheField) {
  ShowReady();
  Driver->TypeText("7");
  Driver->PressKey(VK_ESCAPE);
  Driver->PressKey(VK_DOWN);
  Driver->PressKey(VK_ESCAPE);
  Driver->Process();
  EXPECT_TRUE(Form1->Visible());
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(Form1->Ky_Milli->Focused());
  EXPECT_EQ(Form1->Ky_Sec->Text(), "07");
}

TEST_F(MainWindow, SetClickShowsBothTimesAndSetsTheClockOnce) {
  ShowReady();
  Driver->TypeText("1");
  Driver->PressKey(VK_DOWN);
  Driver->TypeText("-250");
  Driver->Click(*Form1->GoBtn);
  Driver->Process();
  EXPECT_EQ(Form1->Lb_OrgTime->Caption(), "2024/12/31 23:59:59:500");
  EXPECT_EQ(Form1->Lb_DstTime->Caption(), "2025/01/01 00:00:00:250");
  ASSERT_EQ(Services.Set.size(), 1u);
  EXPECT_EQ(Members(Services.Set[0]), Members(Record(2025, 1, 1, 0, 0, 0, 250)));
  // Clicking took the focus from Ky_Milli, which re-formatted its text.
  EXPECT_EQ(Form1->Ky_Milli->Text(), "-250");
  EXPECT_TRUE(Form1->GoBtn->Enabled());
}

// A refused change reaches the error report through the real button; the window, its labels,
// its fields and its button stay as they were.
TEST_F(MainWindow, RefusedChangeIsReportedAndTheWindowKeepsItsState) {
  Services.Refuse = true;
  ShowReady();
  Driver->TypeText("1");
  Driver->Click(*Form1->GoBtn);
  Driver->Process();
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(Errors[0], "時刻を変更できませんでした。\nrefused by the test");
  EXPECT_EQ(Services.Offsets, std::vector<std::int64_t>{1000});
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(Form1->Lb_OrgTime->Caption(), "2024/12/31 23:59:59:500");
  EXPECT_EQ(Form1->Lb_DstTime->Caption(), "2025/01/01 00:00:00:500");
  EXPECT_EQ(Form1->Ky_Sec->Text(), "01");
  EXPECT_TRUE(Form1->GoBtn->Enabled());
}

TEST_F(MainWindow, OverflowingPasteIsReportedAndTheWindowStays) {
  ShowReady();
  Clipboard().SetAsText(std::string(400, '9'));
  Driver->PressKey('V', {ssCtrl});
  Driver->Process();
  ASSERT_FALSE(Errors.empty());
  EXPECT_EQ(Errors[0], "浮動小数点数のオーバーフロー");
  EXPECT_TRUE(Form1->Visible());
  Clipboard().Clear();
}

// The error report's box, answered as the user would: then the window has the keyboard again,
// without a click.
TEST_F(MainWindow, AfterTheErrorBoxTheFieldHasTheKeyboardAgain) {
  ShowReady();
  ShowRealMessageBoxes();
  const ErrorHook DefaultReport(nullptr); // the report's own box
  std::string Box;
  Driver->AnswerNextMessageBox(&Box);
  Clipboard().SetAsText(std::string(400, '9'));
  Driver->PressKey('V', {ssCtrl});
  Driver->Process();
  Clipboard().Clear();
  EXPECT_EQ(Box, "浮動小数点数のオーバーフロー");
  EXPECT_TRUE(Form1->Ky_Sec->Focused());
  Driver->TypeText("12");
  EXPECT_EQ(Form1->Ky_Sec->Text(), "12") << "keys reach the field";
  Driver->PressKey(VK_DOWN);
  EXPECT_TRUE(Form1->Ky_Milli->Focused());
}

TEST_F(MainWindow, WithoutRightsWarnsThenClosesByItself) {
  Services.Admin = false;
  Application->Run(); // returns once the posted close has ended the loop
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0], "管理者として実行してください。 banner");
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(Form1->Visible());
  EXPECT_FALSE(Form1->GoBtn->Enabled());
  EXPECT_TRUE(Services.Set.empty());
}

} // namespace
