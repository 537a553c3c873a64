#include "form1_fixture.h"

#include <gmock/gmock.h>

namespace {

using Focus = OffsetDialog;

TEST_F(Focus, LeavingNormalisesAndEnteringSelectsTheNormalisedText) {
  Driver->TypeText("5");
  Driver->PressKey(VK_TAB);
  EXPECT_EQ(Sec->Text(), "05");
  ASSERT_TRUE(Milli->Focused());
  EXPECT_EQ(Milli->SelStart(), 0);
  EXPECT_EQ(Milli->SelLength(), 3);
  Driver->TypeText("7.5");
  Driver->PressKey(VK_TAB, {ssShift});
  EXPECT_TRUE(Sec->Focused());
  EXPECT_EQ(Milli->Text(), "008");
}

TEST_F(Focus, UpDownAndReturnMoveTheFocusAndReturnInsertsNothing) {
  // Enabled as an offset would enable it, while the fields keep the texts Return must not touch.
  Button->SetEnabled(true);
  Driver->PressKey(VK_DOWN);
  EXPECT_TRUE(Milli->Focused());
  Driver->PressKey(VK_RETURN);
  EXPECT_TRUE(Button->Focused());
  EXPECT_EQ(Clicks, 0) << "Return in a field does not press the button";
  EXPECT_EQ(Milli->Text(), "000");
  Driver->PressKey(VK_UP);
  EXPECT_TRUE(Milli->Focused()) << "an arrow on the button moves among its siblings";
  Driver->PressKey(VK_UP);
  EXPECT_TRUE(Sec->Focused());
  Driver->PressKey(VK_UP);
  EXPECT_TRUE(Button->Focused()) << "wraps round";

  Button->SetEnabled(false);
  Sec->SetFocus();
  Driver->PressKey(VK_UP);
  EXPECT_TRUE(Milli->Focused()) << "a disabled button is skipped";
  Driver->PressKey(VK_RETURN);
  EXPECT_TRUE(Sec->Focused());
  EXPECT_THAT(TakeEvents(), testing::Contains("press milli Return"));
  EXPECT_EQ(Sec->Text(), "00");
}

TEST_F(Focus, RefusedExitKeepsTheFocusAfterTheTextWasNormalised) {
  int Asked = 0;
  Sec->OnExitQuery = [&](TObject*, bool& CanClose) {
    ++Asked;
    EXPECT_EQ(Sec->Text(), "07");
    CanClose = false;
  };
  Driver->TypeText("7");
  Driver->PressKey(VK_TAB);
  Driver->Process();
  EXPECT_TRUE(Sec->Focused());
  Driver->Click(*Button);
  Driver->Process();
  EXPECT_TRUE(Sec->Focused());
  EXPECT_GE(Asked, 2);

  Sec->OnExitQuery = nullptr;
  Driver->Click(*Button);
  EXPECT_TRUE(Button->Focused());
}

TEST_F(Focus, AClickThatGivesTheFocusLeavesTheWholeTextSelected) {
  Driver->Click(*Milli);
  ASSERT_TRUE(Milli->Focused());
  EXPECT_EQ(Milli->SelStart(), 0);
  EXPECT_EQ(Milli->SelLength(), 3);
  Driver->TypeText("250");
  EXPECT_EQ(Milli->Text(), "250") << "a quarter of a second, not two seconds";

  // In the field that has the focus a click places the caret and a drag selects.
  Driver->Click(*Milli);
  EXPECT_TRUE(Milli->Focused());
  EXPECT_EQ(Milli->SelLength(), 0);
  Driver->Drag(*Milli, 0.97, 0.03);
  EXPECT_EQ(Milli->SelStart(), 0);
  EXPECT_EQ(Milli->SelLength(), 3);

  // A drag that gives the focus extends the entry's selection from the start of the text.
  Driver->Click(*Sec);
  Driver->Drag(*Milli, 0.6, 0.97);
  ASSERT_TRUE(Milli->Focused());
  EXPECT_EQ(Milli->SelStart(), 0);
  EXPECT_EQ(Milli->SelLength(), 3);
}

// Only where the window system has a primary selection: a middle click pastes it.
TEST_F(Focus, AfterAMiddleButtonClickThatGaveTheFocusALeftClickPlacesTheCaret) {
  if (!Driver->MiddleClickPaste(*Milli, "250"))
    GTEST_SKIP() << "no primary selection on this window system";
  ASSERT_TRUE(Milli->Focused());
  EXPECT_EQ(Milli->Text(), "250");
  Driver->PressKey('A', {ssCtrl});
  Driver->Click(*Milli);
  EXPECT_EQ(Milli->SelLength(), 0);
}

TEST_F(Focus, ClickingTheButtonTakesTheFocusAndRunsOnClick) {
  Driver->TypeText("3");
  Driver->Click(*Button);
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Button->Focused());
  EXPECT_EQ(Sec->Text(), "03");
  Driver->PressKey(VK_RETURN);
  EXPECT_EQ(Clicks, 2) << "Return presses the focused button";
}

} // namespace
