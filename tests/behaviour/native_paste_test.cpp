#include "form1_fixture.h"

namespace {

// The plain integer edit hands an accepted paste to the native edit: at the caret, replacing the
// selection, within MaxLength.
class NativePaste : public OffsetDialog {
protected:
  NativePaste() {
    Plain = new TIEdit(Form);
    Plain->SetParent(Frame);
    Plain->SetBounds(20, 80, 57, 29);
    Plain->SetFocus();
    Driver->Process();
  }

  // Shift+Insert: the plain edit's key filter drops Ctrl+V.
  void Paste(const std::string& Text) {
    Clipboard().SetAsText(Text);
    Driver->PressKey(VK_INSERT, {ssShift});
  }

  TIEdit* Plain = nullptr;
};

TEST_F(NativePaste, InsertsAtTheCaretReplacingTheSelectionWithinMaxLength) {
  ASSERT_TRUE(Plain->Focused());
  Driver->TypeText("12");
  Driver->PressKey(VK_HOME);
  Driver->PressKey(VK_RIGHT);
  Paste("5");
  EXPECT_EQ(Plain->Text(), "152");
  Paste("9");
  EXPECT_EQ(Plain->Text(), "152") << "no room left";
  Driver->PressKey(VK_HOME);
  Driver->PressKey(VK_RIGHT);
  Driver->PressKey(VK_END, {ssShift});
  Paste("789");
  EXPECT_EQ(Plain->Text(), "178") << "the selection's room only";
  EXPECT_EQ(Beeps, 0);
  Paste("1,000");
  EXPECT_EQ(Plain->Text(), "178");
  EXPECT_EQ(Beeps, 1);
}

TEST_F(NativePaste, CtrlVIsDroppedAndAReadOnlyEditTakesNoPaste) {
  Clipboard().SetAsText("5");
  Driver->PressKey('V', {ssCtrl});
  EXPECT_EQ(Plain->Text(), "0");
  Plain->SetReadOnly(true);
  Paste("5");
  EXPECT_EQ(Plain->Text(), "0");
}

} // namespace
