#include "form1_fixture.h"
#include "rtl/errors.h"

#include <gmock/gmock.h>

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Keyboard = OffsetDialog;

std::string Utf8(const char8_t* Text) { return reinterpret_cast<const char*>(Text); }

TEST_F(Keyboard, TypingReplacesTheSelectedTextThroughTheKeyFilterWithinMaxLength) {
  ASSERT_TRUE(Sec->Focused());
  EXPECT_EQ(Sec->SelLength(), 2) << "entry selects the whole text";
  Driver->TypeText("1a+ 2");
  EXPECT_EQ(Sec->Text(), "12");
  EXPECT_THAT(TakeEvents(),
              ElementsAre("press sec '1'", "change sec 1", "press sec NUL", "press sec NUL",
                          "press sec NUL", "press sec '2'", "change sec 12"));
  Driver->TypeText("34");
  EXPECT_EQ(Sec->Text(), "123");
  Driver->PressKey(VK_BACK);
  EXPECT_EQ(Sec->Text(), "12");
  Driver->PressKey(VK_HOME);
  Driver->TypeText("-");
  EXPECT_EQ(Sec->Text(), "-12");
  EXPECT_EQ(Sec->Suji(), -12);
}

TEST_F(Keyboard, CtrlASelectsAllAndCopyCutPasteGoNativeUnseenByOnKeyPress) {
  Driver->TypeText("45");
  Driver->PressKey(VK_LEFT);
  TakeEvents();
  Driver->PressKey('A', {ssCtrl});
  EXPECT_EQ(Sec->SelLength(), 2);
  EXPECT_THAT(TakeEvents(), ElementsAre("press sec NUL"));

  Driver->PressKey('C', {ssCtrl});
  EXPECT_EQ(Clipboard().AsText(), "45");
  Driver->PressKey('X', {ssCtrl});
  EXPECT_EQ(Sec->Text(), "");
  Driver->PressKey('V', {ssCtrl});
  EXPECT_EQ(Sec->Text(), "45");
  EXPECT_THAT(TakeEvents(), ElementsAre("change sec ", "change sec 45"));
}

// An input method's text would pass by the key filter: digits that are no digits of the code
// page, characters with no single-byte form, anything beyond MaxLength.
TEST_F(Keyboard, TextCommittedByAnInputMethodChangesNothing) {
  Driver->TypeText("5");
  TakeEvents();
  for (const char* Text : {"7", "12345", "１２", "ソ", "表", "a"}) {
    SCOPED_TRACE(Text);
    Driver->CommitComposition(Text);
    EXPECT_EQ(Sec->Text(), "5");
  }
  EXPECT_TRUE(TakeEvents().empty());
  Driver->TypeText("1");
  EXPECT_EQ(Sec->Text(), "51") << "typed keys still arrive";
}

TEST_F(Keyboard, KeysThatEndAsNothingDoNothingQtShortcutsIncluded) {
  Driver->TypeText("45");
  Driver->PressKey(VK_BACK);
  TakeEvents();
  // Undo and redo would bring back the deleted 5; Return would be a dialog key elsewhere.
  for (Word Key : {Word('Z'), Word('Y'), Word('U'), Word('K')}) Driver->PressKey(Key, {ssCtrl});
  Driver->PressKey('Z', {ssCtrl, ssShift});
  EXPECT_EQ(Sec->Text(), "4");
  EXPECT_THAT(TakeEvents(), ElementsAre("press sec NUL", "press sec NUL", "press sec NUL",
                                        "press sec NUL", "press sec NUL"));
}

TEST_F(Keyboard, KeysWithoutCharacterKeepTheirNativeMeaning) {
  Driver->TypeText("123");
  Driver->PressKey(VK_HOME);
  Driver->PressKey(VK_DELETE);
  EXPECT_EQ(Sec->Text(), "23");
  Driver->PressKey(VK_END);
  Driver->PressKey(VK_LEFT, {ssShift});
  Driver->PressKey(VK_INSERT, {ssCtrl});
  EXPECT_EQ(Clipboard().AsText(), "3");
  Driver->PressKey(VK_DELETE, {ssShift});
  EXPECT_EQ(Sec->Text(), "2");
  Driver->PressKey(VK_HOME);
  Driver->PressKey(VK_INSERT, {ssShift});
  EXPECT_EQ(Sec->Text(), "3") << "a paste replaces the whole text";
}

// Qt reports any decimal digit as the key of 0 to 9; ソ and 表 end in the byte 0x5C in Shift-JIS.
TEST_F(Keyboard, ACharacterWithoutASingleByteFormIsDroppedWhole) {
  Driver->TypeText(Utf8(u8"１٣ソ表"));
  EXPECT_EQ(Sec->Text(), "00");
  EXPECT_EQ(Sec->SelLength(), 2);
  // Nothing reaches the field: OnKeyPress sees no key or a cleared one.
  EXPECT_THAT(TakeEvents(), Each("press sec NUL"));
  // A single-byte character meets the filter as its byte: the half-width katakana is dropped
  // there, the yen sign is the byte 0x5C.
  Driver->TypeText(Utf8(u8"ｿ¥"));
  EXPECT_EQ(Sec->Text(), "\\");
  EXPECT_THAT(TakeEvents(), ElementsAre("press sec NUL", "press sec '\\'", "change sec \\"));
}

TEST_F(Keyboard, CutWithoutASelectionCutsNothing) {
  Driver->TypeText("12");
  Driver->PressKey(VK_LEFT);
  Clipboard().SetAsText("7");
  TakeEvents();
  Driver->PressKey('X', {ssCtrl});
  EXPECT_EQ(Sec->Text(), "12");
  EXPECT_THAT(TakeEvents(), IsEmpty());
  // Shift+Delete deletes the character before the caret instead, as a Windows edit does.
  Driver->PressKey(VK_DELETE, {ssShift});
  EXPECT_EQ(Sec->Text(), "2");
  EXPECT_EQ(Clipboard().AsText(), "7");
}

TEST_F(Keyboard, ReadOnlyFieldTakesNoTextButItsOnKeyPressSeesEveryKey) {
  Milli->SetReadOnly(true);
  Driver->PressKey(VK_TAB);
  ASSERT_TRUE(Milli->Focused());
  EXPECT_EQ(Milli->SelLength(), 0) << "no select-all on entry";
  TakeEvents();
  Driver->TypeText("5a");
  Driver->PressKey('A', {ssCtrl});
  Clipboard().SetAsText("7");
  Driver->PressKey('V', {ssCtrl});
  EXPECT_EQ(Milli->Text(), "000");
  EXPECT_EQ(Milli->SelLength(), 0);
  EXPECT_EQ(Beeps, 0);
  EXPECT_THAT(TakeEvents(), ElementsAre("press milli '5'", "press milli 'a'", "press milli Ctrl+A",
                                        "press milli Ctrl+V"));
}

TEST_F(Keyboard, ErrorInAHandlerGoesToTheErrorReportAndTheWindowStays) {
  Sec->OnChange = [](TObject*) { throw EOverflow(); };
  Driver->TypeText("5");
  EXPECT_THAT(TakeEvents(), ElementsAre("press sec '5'", "error sec " + EOverflow().Message()));
  EXPECT_EQ(Sec->Text(), "5");
  EXPECT_TRUE(Form->Visible());
  EXPECT_TRUE(Sec->Focused());
}

// The steps of one key are entries of their own, as on Windows (the loop's dialog-key offer,
// WM_KEYDOWN, WM_CHAR): an error ends its step alone, is reported once, and the window goes on.
TEST_F(Keyboard, ErrorInAKeyHandlerEndsThatStepAloneAndIsReportedOnce) {
  Driver->TypeText("45");
  TakeEvents();
  const std::string Overflow = EOverflow().Message();

  // A failed KeyDown leaves out the key's native action (no caret move), not its character.
  const auto KeyDown = Sec->OnKeyDown;
  Sec->OnKeyDown = [](TObject*, Word&, TShiftState) { throw EOverflow(); };
  Driver->PressKey(VK_HOME);
  Driver->TypeText("1");
  Sec->OnKeyDown = KeyDown;
  EXPECT_EQ(Sec->Text(), "451");
  EXPECT_THAT(TakeEvents(), ElementsAre("error sec " + Overflow, "error sec " + Overflow,
                                        "press sec '1'", "change sec 451"));

  // A failed KeyPress lets nothing happen for its character.
  const auto KeyPress = Sec->OnKeyPress;
  Sec->OnKeyPress = [KeyPress](TObject* Sender, char& Key) {
    KeyPress(Sender, Key);
    throw EOverflow();
  };
  Driver->PressKey(VK_BACK);
  Sec->OnKeyPress = KeyPress;
  EXPECT_EQ(Sec->Text(), "451");
  EXPECT_THAT(TakeEvents(), ElementsAre("press sec Backspace", "error sec " + Overflow));

  // A dialog key whose use fails is used up; the focus goes on moving afterwards.
  Driver->PressKey(VK_TAB);
  Driver->PressKey(VK_TAB);
  ASSERT_TRUE(Button->Focused());
  TakeEvents();
  Button->OnClick = [](TObject*) { throw EOverflow(); };
  Driver->PressKey(VK_RETURN);
  EXPECT_THAT(TakeEvents(), ElementsAre("error button " + Overflow));
  EXPECT_TRUE(Button->Focused());
  Driver->PressKey(VK_TAB);
  EXPECT_TRUE(Sec->Focused());
  EXPECT_TRUE(Form->Visible());
}

TEST_F(Keyboard, ErrorInTheChangeOfATextSetByTheProgramIsReportedAndTheCallerGoesOn) {
  Sec->OnChange = [](TObject*) { throw EOverflow(); };
  Sec->SetText("7");
  EXPECT_THAT(TakeEvents(), ElementsAre("error sec " + EOverflow().Message()));
  EXPECT_EQ(Sec->Text(), "7");
}

} // namespace
