/*
 * Drives the numeric edit field TIEdit by its public calls and checks what a form would see. A
 * test assigns a picture or text, then reads the number with Suji, or moves the focus, types a key
 * or pastes, and compares the text and events that result. Reading is not passive: a number too
 * large for 64 bits makes Suji rewrite the text and fire OnChange. Tests that walk a table of
 * cases build a new TIEdit per row, so no last-read value carries over.
 */
#include "controls/iedit.h"
#include "forms/clipbrd.h"
#include "rtl/errors.h"
#include "support/fake_backend.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

// A field without a window, its change events observed; the in-memory window system holds the
// clipboard and hears the beeps.
struct Field : testing::Test {
  Field() {
    Edit.OnChange = [this](TObject*) { Changes.push_back(Edit.Text()); };
  }

  // Backend stays declared above Edit: members are built in this order and destroyed in reverse,
  // so the field never outlives the window system it works with.
  FakeBackend Backend;
  TIEdit Edit{nullptr};
  std::vector<std::string> Changes;
};

TEST_F(Field, NewFieldShowsZeroUnderDefaultPicture) {
  TIEdit Fresh(nullptr);
  EXPECT_EQ(Fresh.Text(), "0");
  EXPECT_EQ(Fresh.Suji(), 0);
  EXPECT_EQ(Fresh.Mask(), "ZZ9");
  EXPECT_EQ(Fresh.MaxLength(), 3);
  EXPECT_EQ(Fresh.Width(), 30);
  EXPECT_EQ(Fresh.CastMode(), cmRound);
  EXPECT_EQ(Fresh.ImeMode(), imClose);
}

TEST_F(Field, SujiReadsTheTextByCastMode) {
  struct Case {
    const char* Mask;
    TCastMode Mode;
    const char* Text;
    std::int64_t Suji;
    const char* Normalised;
  };
  const Case Cases[] = {
      {"ZZ9", cmRound, "2.5", 2, "2"},     {"ZZ9", cmRound, "3.5", 4, "4"},
      {"ZZ9", cmTrunc, "2.5", 2, "2"},     {"-99", cmTrunc, "-2.5", -2, "-02"},
      {"-99", cmRound, "12-", -12, "-12"}, {"-99", cmRound, "1-2", 0, "00"},
      {"-99", cmRound, "-", 0, "00"},      {"ZZ9", cmRound, "abc", 0, "0"},
      {"-999", cmRound, "1:5", 15, "015"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Mask) + " " + C.Text);
    TIEdit E(nullptr);
    // The picture goes in before the text, since SetMask reformats whatever the field shows.
    // SetText does not cut to MaxLength: "-2.5" has four characters under the three places of
    // "-99".
    E.SetMask(C.Mask);
    E.SetCastMode(C.Mode);
    E.SetText(C.Text);
    EXPECT_EQ(E.Suji(), C.Suji);
    EXPECT_EQ(E.Text(), C.Text) << "a successful read leaves the text alone";
    E.SetFocus(); // entry normalises through the picture
    EXPECT_EQ(E.Text(), C.Normalised);
  }
}

// The text 2^63 - 1 has no exact double and reads as 2^63, one past the 64-bit range. Suji then
// returns 42, the last value it read, not the 7 that was written.
TEST_F(Field, NumberBeyond64BitsFallsBackToLastReadValueAndRewritesText) {
  Edit.SetMask("-ZZZZZZZZZZZZZZZZZZ9");
  Edit.SetText("42");
  ASSERT_EQ(Edit.Suji(), 42);
  Edit.SetSuji(7); // a write does not move the fallback
  Edit.SetText("9223372036854775807");
  Changes.clear();
  EXPECT_EQ(Edit.Suji(), 42);
  EXPECT_EQ(Edit.Text(), "42");
  EXPECT_THAT(Changes, testing::ElementsAre("42"));

  Edit.SetText("-9223372036854775808"); // the smallest value fits
  EXPECT_EQ(Edit.Suji(), INT64_MIN);
}

// "1-2" counts as a successful read of 0, which replaces 42 as the last value, so the twenty nines
// fall back to 0.
TEST_F(Field, UnreadableTextIsNoFallbackAndResetsTheLastValue) {
  Edit.SetMask("ZZZZZZZZZZZZZZZZZZZ9");
  Edit.SetText("42");
  ASSERT_EQ(Edit.Suji(), 42);
  Edit.SetText("1-2");
  EXPECT_EQ(Edit.Suji(), 0);
  Edit.SetText("99999999999999999999");
  EXPECT_EQ(Edit.Suji(), 0);
}

TEST_F(Field, ChangeHandlerReadingSujiDuringFallbackReentersOnce) {
  Edit.SetMask("ZZZZZZZZZZZZZZZZZZZ9");
  Edit.SetText("5");
  ASSERT_EQ(Edit.Suji(), 5);
  std::vector<std::int64_t> Reads;
  // Attached only after 5 has been read, so Reads holds just the two results of the next SetText.
  // The nested call stores its 5 first, then the outer one.
  Edit.OnChange = [&](TObject*) { Reads.push_back(Edit.Suji()); };
  Edit.SetText("99999999999999999999");
  // The outer read falls back and rewrites; the nested read sees the rewritten text.
  EXPECT_THAT(Reads, testing::ElementsAre(5, 5));
}

// 400 nines exceed even a double, so the error comes out of the conversion to a number, before the
// 64-bit fallback could rewrite anything.
TEST_F(Field, NumberBeyondDoubleRangeRaisesOverflowAndKeepsText) {
  const std::string Huge(400, '9');
  Edit.SetText(Huge);
  EXPECT_THROW(Edit.Suji(), EOverflow);
  EXPECT_EQ(Edit.Text(), Huge);
}

TEST_F(Field, SetMaskFiltersSetsMaxLengthAndReformats) {
  struct Case {
    const char* Assigned;
    const char* Mask;
    int MaxLength;
    const char* Text;
  };
  const Case Cases[] = {
      {"-99", "-99", 3, "00"}, {"-999", "-999", 4, "000"},   {"z9.9a", "99", 2, "00"},
      {"", "9", 1, "0"},       {"ZZ,ZZ9", "ZZ,ZZ9", 6, "0"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Assigned);
    TIEdit E(nullptr);
    std::vector<std::string> Seen;
    E.OnChange = [&](TObject*) { Seen.push_back(E.Text()); };
    E.SetMask(C.Assigned);
    EXPECT_EQ(E.Mask(), C.Mask);
    EXPECT_EQ(E.MaxLength(), C.MaxLength);
    EXPECT_EQ(E.Text(), C.Text);
    // A new field already shows "0", so events are checked only where the picture changes the
    // text, and then exactly one is expected.
    if (std::string(C.Text) != "0") {
      EXPECT_THAT(Seen, testing::ElementsAre(C.Text));
    }
  }
}

// Runs one character through the field's key handling, with an OnKeyPress that records what it
// sees and may substitute another character.
char Press(TIEdit& Edit, char Key, std::vector<int>* Seen = nullptr, char Substitute = 0) {
  // The handler gets the key by reference, so a substitute reaches the filter in place of the
  // typed key. A result of 0 means the key was swallowed.
  Edit.OnKeyPress = [&](TObject*, char& K) {
    if (Seen) Seen->push_back(K);
    if (Substitute) K = Substitute;
  };
  return Edit.NativeKeyPress(Key);
}

TEST_F(Field, KeyFilterPassesDigitsAndPicturePunctuationOnly) {
  const std::string Passing = ",./0123456789:\\\b\x1b";
  // Key 0 is left out because its result could not be told from a rejected key.
  for (int Key = 1; Key < 256; ++Key) {
    const char C = static_cast<char>(Key);
    const bool Expected = Passing.find(C) != std::string::npos;
    EXPECT_EQ(Press(Edit, C) != 0, Expected) << "key " << Key;
  }
  EXPECT_EQ(Press(Edit, '-'), 0) << "no minus under a picture without one";
  Edit.SetMask("-99");
  EXPECT_EQ(Press(Edit, '-'), '-');
}

TEST_F(Field, OnKeyPressSeesTheKeyBeforeTheFilter) {
  std::vector<int> Seen;
  EXPECT_EQ(Press(Edit, 'a', &Seen, '5'), '5');
  EXPECT_EQ(Press(Edit, '5', &Seen, 'a'), 0);
  EXPECT_EQ(Press(Edit, '\r', &Seen), 0);
  EXPECT_THAT(Seen, testing::ElementsAre('a', '5', '\r'));
}

// Read-only turns off the key filter and the selection, but entry still normalises: 5.5 rounds to
// the even 6.
TEST_F(Field, ReadOnlyFieldFiltersNothingAndDoesNotSelectOnEntry) {
  Edit.SetReadOnly(true);
  EXPECT_EQ(Press(Edit, 'a'), 'a');
  EXPECT_EQ(Press(Edit, 1), 1);
  Edit.SetText("5.5");
  Edit.SetFocus();
  EXPECT_EQ(Edit.Text(), "6");
  EXPECT_EQ(Edit.SelLength(), 0);
}

TEST_F(Field, EntrySelectsTheNormalisedText) {
  Edit.SetText("007");
  Edit.SetFocus();
  EXPECT_EQ(Edit.Text(), "7");
  EXPECT_EQ(Edit.SelStart(), 0);
  EXPECT_EQ(Edit.SelLength(), 1);
}

TEST_F(Field, ExitNormalisesAndExitQueryCanKeepTheFocus) {
  TIEdit Other(nullptr);
  std::vector<std::string> Asked;
  Edit.OnExitQuery = [&](TObject* Sender, bool& CanClose) {
    EXPECT_EQ(Sender, &Edit);
    EXPECT_TRUE(CanClose);
    Asked.push_back(Edit.Text()); // already normalised when asked
    // The first query has one entry in Asked and refuses, which sends the focus back; the second
    // has two and lets it go.
    CanClose = Asked.size() > 1;
  };
  Edit.SetFocus();
  Edit.SetText("2.5");
  Other.SetFocus();
  EXPECT_TRUE(Edit.Focused());
  EXPECT_FALSE(Other.Focused());
  Other.SetFocus();
  EXPECT_TRUE(Other.Focused());
  EXPECT_THAT(Asked, testing::ElementsAre("2", "2"));
}

// The clipboard text must be a number by itself; the text it produces is not tested. "1e3" at the
// caret in "12" gives "11e32", while "1,000" is refused with a beep because of its comma.
TEST_F(Field, PasteTestsClipboardTextAloneAndInsertsAtCaret) {
  struct Case {
    const char* Clip;
    bool Accepted;
  };
  const Case Cases[] = {{" 12", true},    {"12 ", false}, {"", false},
                        {"1,000", false}, {"1e3", true},  {"5", true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Clip);
    TIEdit E(nullptr);
    E.SetMaxLength(10);
    E.SetText("12");
    E.SetSelStart(1);
    Backend.Beeps.clear();
    Clipboard().SetAsText(C.Clip);
    E.PasteFromClipboard();
    EXPECT_EQ(E.Text(), C.Accepted ? "1" + std::string(C.Clip) + "2" : "12");
    EXPECT_EQ(Backend.Beeps, C.Accepted ? std::vector<unsigned>{} : std::vector<unsigned>{MB_OK});
  }
}

// No text on the clipboard differs from an empty text, which is refused with a beep in the test
// above.
TEST_F(Field, PasteWithoutClipboardTextDoesNothingSilently) {
  Clipboard().Clear();
  Edit.PasteFromClipboard();
  EXPECT_EQ(Edit.Text(), "0");
  EXPECT_TRUE(Backend.Beeps.empty());
}

} // namespace
