/*
 * Drives TEdit through its public calls with no backend set up, and checks the text, caret,
 * selection and clipboard afterwards. The fixture's Edit counts its own changes through OnChange,
 * so a test can also tell that nothing was fired. Text travels between edits and tests through the
 * program-wide clipboard, which outlives each test.
 */
#include "forms/clipbrd.h"
#include "forms/std_ctrls.h"

#include <gmock/gmock.h>
#include <string>

namespace {

struct WindowlessEdit : testing::Test {
  WindowlessEdit() {
    Edit.OnChange = [this](TObject* Sender) {
      EXPECT_EQ(Sender, &Edit);
      ++Changes;
    };
  }
  // The clipboard is shared, so text left here would reach the next test's paste.
  ~WindowlessEdit() override { Clipboard().Clear(); }

  TEdit Edit{nullptr};
  int Changes = 0;
};

TEST_F(WindowlessEdit, SetTextFiresChangeOnlyForADifferentText) {
  Edit.SetText("12");
  Edit.SetText("12");
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Edit.Text(), "12");
}

TEST_F(WindowlessEdit, PasteInsertsAtCaretReplacingSelectionWithinMaxLength) {
  struct Case {
    const char* Text;
    int SelStart, SelLength, MaxLength;
    const char* Clip;
    const char* Expected;
    int Caret;
  };
  // A MaxLength of 0 sets no limit. Otherwise the selection's places are freed first: "12" with a
  // limit of 3 has room for only the "3" of "345", while "123" fully selected has room for "987".
  const Case Cases[] = {
      {"12", 1, 0, 0, "5", "152", 2},   {"1234", 1, 2, 0, "x", "1x4", 2},
      {"12", 2, 0, 3, "345", "123", 3}, {"123", 0, 3, 3, "98765", "987", 3},
      {"123", 1, 0, 3, "9", "123", 1},  {"", 0, 0, 4, "-999", "-999", 4},
      {"abc", 3, -2, 0, "Z", "aZ", 2}, // a selection made backwards
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Text) + " <- " + C.Clip);
    TEdit E(nullptr);
    E.SetText(C.Text);
    E.SetMaxLength(C.MaxLength);
    // The start goes first because the length is measured from it: 3 and -2 cover the "bc" of
    // "abc".
    E.SetSelStart(C.SelStart);
    E.SetSelLength(C.SelLength);
    Clipboard().SetAsText(C.Clip);
    E.PasteFromClipboard();
    EXPECT_EQ(E.Text(), C.Expected);
    EXPECT_EQ(E.SelStart(), C.Caret);
    EXPECT_EQ(E.SelLength(), 0);
  }
}

TEST_F(WindowlessEdit, PasteChangesNothingWhenReadOnlyOrClipboardHasNoText) {
  Edit.SetText("7");
  // SetText has already counted one change.
  Changes = 0;
  Clipboard().Clear();
  // With the "7" selected, a paste that wrongly went ahead would replace or delete it.
  Edit.SelectAll();
  Edit.PasteFromClipboard();
  Clipboard().SetAsText("8");
  Edit.SetReadOnly(true);
  Edit.PasteFromClipboard();
  EXPECT_EQ(Edit.Text(), "7");
  EXPECT_EQ(Changes, 0);
}

TEST_F(WindowlessEdit, CopyAndCutTakeTheSelection) {
  Edit.SetText("12345");
  Edit.SetSelStart(1);
  Edit.SetSelLength(2);
  Edit.CopyToClipboard();
  EXPECT_EQ(Clipboard().AsText(), "23");
  EXPECT_EQ(Edit.Text(), "12345");

  Edit.SetSelStart(3);
  Edit.SetSelLength(2);
  Edit.CutToClipboard();
  EXPECT_EQ(Clipboard().AsText(), "45");
  EXPECT_EQ(Edit.Text(), "123");
}

TEST_F(WindowlessEdit, ShorterTextKeepsABackwardSelectionInsideIt) {
  Edit.SetText("12345");
  Edit.SetSelStart(5);
  Edit.SetSelLength(-4); // "2345", made from right to left
  Edit.SetText("9");
  // The start drops from 5 to 1, the end of "9", and the length from -4 to -1, as far back as it
  // can reach without passing 0.
  EXPECT_EQ(Edit.SelStart(), 1);
  EXPECT_EQ(Edit.SelLength(), -1);
  EXPECT_EQ(Edit.SelText(), "9");
  Clipboard().SetAsText("7");
  Edit.PasteFromClipboard();
  EXPECT_EQ(Edit.Text(), "7");
  EXPECT_EQ(Edit.SelStart(), 1);
}

TEST_F(WindowlessEdit, EntrySelectsAllOnlyWithAutoSelect) {
  Edit.SetText("123");
  Edit.SetFocus();
  EXPECT_EQ(Edit.SelLength(), 3);

  // The two edits share no parent, yet focusing one takes the focus from the other.
  TEdit Other(nullptr);
  Other.SetText("45");
  Other.SetAutoSelect(false);
  Other.SetFocus();
  EXPECT_EQ(Other.SelLength(), 0);
  EXPECT_FALSE(Edit.Focused());
}

} // namespace
