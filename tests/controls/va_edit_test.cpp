/*
 * Exercises an integer edit that takes a digit mask and places its text rectangle vertically, in
 * two settings. Without a window, tests feed it keys and clipboard text and compare text,
 * selection, change events and beeps. On a shown form, they vary client area, text height, border,
 * indents or alignment and read the last rectangle the in-memory window system recorded. That
 * backend keeps its records across the steps of a test, so cases clear them or take a count first,
 * and look the window up again after anything that may recreate it.
 */
#include "controls/va_edit.h"
#include "forms/clipbrd.h"
#include "forms/control_chars.h"
#include "forms/forms.h"
#include "rtl/errors.h"
#include "support/error_hook.h"
#include "support/fake_backend.h"
#include "support/mini_dialog.h"

#include <climits>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

// A field without a window, its change and key-press events observed; the in-memory window
// system holds the clipboard and hears the beeps.
struct VaField : testing::Test {
  VaField() {
    Edit.SetMask("-99");
    Edit.OnChange = [this](TObject*) { ++Changes; };
    Edit.OnKeyPress = [this](TObject*, char& Key) { Seen.push_back(Key); };
  }

  FakeBackend Backend;
  TVaIEdit Edit{nullptr};
  int Changes = 0;
  std::vector<int> Seen;
};

TEST_F(VaField, ConstructionKeepsDefaultsOfTheIntegerEdit) {
  TVaIEdit Fresh(nullptr);
  EXPECT_EQ(Fresh.VertAlignment(), tvaTop);
  EXPECT_EQ(Fresh.LeftIndent(), 0);
  EXPECT_EQ(Fresh.RightIndent(), 0);
  EXPECT_EQ(Fresh.Text(), "0");
  EXPECT_EQ(Fresh.MaxLength(), 3);
}

// Each key is checked as OnKeyPress sees it and as NativeKeyPress returns it. A refused key such
// as 'a' is already 0 when the handler runs, Return becomes 0 only after the handler, and Ctrl+C,
// Ctrl+V and Ctrl+X pass without raising the event. The minus depends on the mask: "-99" lets it
// through, "ZZ9" does not.
TEST_F(VaField, KeyFilter) {
  struct Case {
    const char* Mask;
    char Key;
    int SeenByHandler; // -1: OnKeyPress not raised
    char Result;
  };
  const Case Cases[] = {
      {"-99", kCtrlA, 0, 0},
      {"-99", '7', '7', '7'},
      {"-99", ',', ',', ','},
      {"-99", '\\', '\\', '\\'},
      {"-99", kBackspaceChar, kBackspaceChar, kBackspaceChar},
      {"-99", kEscapeChar, kEscapeChar, kEscapeChar},
      {"-99", '-', '-', '-'},
      {"ZZ9", '-', 0, 0},
      {"-99", kReturnChar, kReturnChar, 0},
      {"-99", kCtrlC, -1, kCtrlC},
      {"-99", kCtrlV, -1, kCtrlV},
      {"-99", kCtrlX, -1, kCtrlX},
      {"-99", 'a', 0, 0},
      {"-99", '+', 0, 0},
      {"-99", ' ', 0, 0},
      {"-99", kCtrlZ, 0, 0},
      {"-99", '\t', 0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Mask << " key " << int(C.Key));
    Edit.SetMask(C.Mask);
    Seen.clear();
    EXPECT_EQ(Edit.NativeKeyPress(C.Key), C.Result);
    if (C.SeenByHandler < 0)
      EXPECT_TRUE(Seen.empty());
    else
      EXPECT_THAT(Seen, testing::ElementsAre(C.SeenByHandler));
  }
}

// The leading 0 in Seen comes from the first Ctrl+A, which selects the text and is passed on as 0.
// In a read-only field the four keys reach the handler and come back unchanged, and Ctrl+A no
// longer selects.
TEST_F(VaField, CtrlASelectsAllUnlessReadOnly) {
  Edit.SetText("-12");
  Edit.SetSelStart(1);
  Edit.NativeKeyPress(kCtrlA);
  EXPECT_EQ(Edit.SelStart(), 0);
  EXPECT_EQ(Edit.SelLength(), 3);

  Edit.SetSelStart(1);
  Edit.SetReadOnly(true);
  for (char Key : {kCtrlA, 'a', kCtrlV, kReturnChar}) EXPECT_EQ(Edit.NativeKeyPress(Key), Key);
  EXPECT_THAT(Seen, testing::ElementsAre(0, kCtrlA, 'a', kCtrlV, kReturnChar));
  EXPECT_EQ(Edit.SelLength(), 0);
}

// A clip that fits the mask's length is placed as it stands, so "1e3" stays "1e3" under "-99"; a
// longer one is replaced by its number in the mask's format, so "  12" with four characters
// becomes "12". Refusal has two causes: text that does not count as a number, such as "12 " with
// its trailing blank, and numbers the mask cannot hold, such as -5 under "ZZ9".
TEST_F(VaField, PasteRule) {
  struct Case {
    std::string Mask;
    std::string Clip;
    const char* Placed; // the field's text after the paste; null: refused with a beep
  };
  // 40001 characters that read as 5, so length alone must not refuse a clip. With "000" appended
  // the number is 5000, too large for two digits.
  const std::string Long = std::string(40000, '0') + "5";
  const Case Cases[] = {
      {"-99", "+5", "+5"},
      {"-99", "-99", "-99"},
      {"-99", "1e3", "1e3"},
      {"-999", " +12", " +12"},
      // Longer than the field: placed as the field shows the number read.
      {"-99", "  12", "12"},
      {"-99", " +12", "12"},
      {"-99", Long, "05"},
      {"-999", "-" + Long, "-005"},
      {"-999", std::string(1000, '0') + "2.5", "002"},
      {"-99", "12 ", nullptr},
      {"-99", "-", nullptr},
      {"-99", "abc", nullptr},
      {"-99", "", nullptr},
      {"-99", "1,000", nullptr},
      // Numbers the picture cannot show as themselves.
      {"-99", "-123", nullptr},
      {"-99", "1234", nullptr},
      {"ZZ9", "-5", nullptr},
      {"-99", "99999999999999999999", nullptr},
      {"-99", Long + "000", nullptr},
      {"-999", "-999", "-999"},
      {"-999", "-1000", nullptr},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Mask + " <- '" + C.Clip.substr(0, 40) + "' (" + std::to_string(C.Clip.size()) +
                 ")");
    Edit.SetMask(C.Mask);
    Edit.SetText("42");
    // A paste replaces the whole text, not the selection: with the 2 of "42" selected, "+5" must
    // give "+5" and not "4+5".
    Edit.SetSelStart(1); // only part of the text selected
    Edit.SetSelLength(1);
    Changes = 0;
    Backend.Beeps.clear();
    Clipboard().SetAsText(C.Clip);
    Edit.PasteFromClipboard();
    EXPECT_EQ(Edit.Text(), C.Placed ? C.Placed : "42");
    EXPECT_EQ(Changes, C.Placed ? 1 : 0);
    EXPECT_EQ(Backend.Beeps, C.Placed ? std::vector<unsigned>{} : std::vector<unsigned>{MB_OK});
  }
}

TEST_F(VaField, PastedNumberKeepsItsValueThroughTheNextReformat) {
  Clipboard().SetAsText("-45");
  Edit.PasteFromClipboard();
  Edit.SetFocus();
  EXPECT_EQ(Edit.Text(), "-45");
  EXPECT_EQ(Edit.Suji(), -45);
  Clipboard().SetAsText("1e3");
  Edit.PasteFromClipboard();
  EXPECT_EQ(Edit.Suji(), 13); // the letter is dropped when read
}

// Both pastes are silent: "12" over "12" raises no change event, and a cleared clipboard does not
// beep. An empty string stored as text differs, since PasteRule expects a beep for it.
TEST_F(VaField, PasteOfTheSameTextOrWithoutClipboardTextChangesNothing) {
  Edit.SetText("12");
  Changes = 0;
  Clipboard().SetAsText("12");
  Edit.PasteFromClipboard();
  Clipboard().Clear();
  Edit.PasteFromClipboard();
  EXPECT_EQ(Changes, 0);
  EXPECT_TRUE(Backend.Beeps.empty());
}

// Read-only takes precedence over the paste check, so even the unusable "abc" does not beep. "00"
// is the initial 0 under the mask "-99".
TEST_F(VaField, ReadOnlyFieldIgnoresPaste) {
  Edit.SetReadOnly(true);
  for (const char* Clip : {"12", "abc"}) {
    Clipboard().SetAsText(Clip);
    Edit.PasteFromClipboard();
  }
  EXPECT_EQ(Edit.Text(), "00");
  EXPECT_TRUE(Backend.Beeps.empty());
}

// Such numbers raise EOverflow instead of the beep that twenty nines get in PasteRule. A 1 with
// 5000 zeros is beyond Extended, which ends near 1.2e4932; 400 nines are about 1e400, past a
// double's 1.8e308.
TEST_F(VaField, PasteBeyondExtendedRangeRaisesOverflowAndKeepsText) {
  Clipboard().SetAsText("1" + std::string(5000, '0'));
  EXPECT_THROW(Edit.PasteFromClipboard(), EOverflow);
  Clipboard().SetAsText(std::string(400, '9')); // fits Extended, not a double
  EXPECT_THROW(Edit.PasteFromClipboard(), EOverflow);
  EXPECT_EQ(Edit.Text(), "00");
}

// The field on a shown form of the in-memory window system.
struct VaWindow : testing::Test {
  VaWindow() {
    Edit = MiniDialog(Form).Make<TVaIEdit>(mini_dialog::kSecField);
    Form.Show();
    Window = FakeBackend::Of(*Edit);
    // Set after Show, so the rectangle sent at creation still came from a client area 57 wide;
    // this one counts from the next recalculation on.
    Window->Client = TRect{0, 0, 53, 25};
  }
  // Looks the window up anew, since RecreateWnd and a changed alignment replace it, while Window
  // is set once and keeps pointing at the first.
  FakeWindow& Current() { return *FakeBackend::Of(*Edit); }

  FakeBackend Backend;
  TForm Form{nullptr};
  TVaIEdit* Edit;
  FakeWindow* Window;
};

// A multi-line, right-aligned edit that takes Return and never scrolls vertically, whatever the
// edit below it asks for, in every window it gets.
TEST_F(VaWindow, WindowStyleBits) {
  const struct {
    bool ReadOnly;
    bool Ctl3D;
  } Cases[] = {{false, true}, {true, true}, {false, false}, {true, false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(testing::Message() << "read-only " << Case.ReadOnly << ", 3D " << Case.Ctl3D);
    Edit->SetReadOnly(Case.ReadOnly);
    Edit->SetCtl3D(Case.Ctl3D);
    Edit->RecreateWnd();
    const auto Style = Current().Params.Style;
    EXPECT_EQ(Style & (ES_RIGHT | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN),
              ES_RIGHT | ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN);
    EXPECT_EQ(Style & (ES_AUTOVSCROLL | ES_CENTER), 0u);
    EXPECT_EQ((Style & ES_READONLY) != 0, Case.ReadOnly);
    EXPECT_EQ((Style & WS_BORDER) != 0, !Case.Ctl3D);
  }
}

TEST_F(VaWindow, RectangleIsSetAtCreationSizeAndFontChange) {
  ASSERT_EQ(Window->FormatRects.size(), 1u);
  EXPECT_EQ(Window->FormatRects.back(), (TRect{0, 1, 57, 22})) << "from the window's client area";

  TMessage Size{WM_SIZE};
  Edit->NativeMessage(Size);
  EXPECT_EQ(Window->FormatRects.back(), (TRect{0, 1, 53, 22}));

  // Set before the font, because SetHeight measures the text at once. The bottom then moves from 1
  // + 21 = 22 to 1 + 30 = 31.
  Backend.TextHeightValue = 30;
  Edit->Font().SetHeight(-30);
  EXPECT_EQ(Window->FormatRects.back(), (TRect{0, 1, 53, 31})) << "measured in the new font";
}

// Each setter that changes its value measures the text once, hence Measured + 2. In a client width
// of 53, indents of 4 and 6 leave the span from 4 to 53 - 6 = 47.
TEST_F(VaWindow, IndentsUpdateTheRectangleOnlyWhenTheyChange) {
  const int Measured = Backend.Measurements;
  Edit->SetLeftIndent(0);
  Edit->SetRightIndent(0);
  EXPECT_EQ(Backend.Measurements, Measured);
  Edit->SetLeftIndent(4);
  Edit->SetRightIndent(6);
  EXPECT_EQ(Window->FormatRects.back(), (TRect{4, 1, 47, 22}));
  EXPECT_EQ(Backend.Measurements, Measured + 2);
}

TEST_F(VaWindow, AlignmentChangeRecreatesTheWindowOnlyWhenItChanges) {
  const int Created = Backend.Created;
  Edit->SetVertAlignment(tvaTop);
  EXPECT_EQ(Backend.Created, Created);
  Edit->SetVertAlignment(tvaBottom);
  EXPECT_EQ(Backend.Created, Created + 1);
  // The new window has the size of the old one's outer bounds: 57 x 29.
  EXPECT_EQ(Current().FormatRects.back(), (TRect{0, 7, 57, 28}));
}

// The right edge would be 53 - INT_MIN, which does not fit an int. The indent is stored before the
// rectangle is computed, so it keeps INT_MIN although the setter throws.
TEST_F(VaWindow, OverflowInTheSetterSendsNoRectangleAndReachesTheCaller) {
  const auto Sent = Window->FormatRects.size();
  EXPECT_THROW(Edit->SetRightIndent(INT_MIN), EIntOverflow);
  EXPECT_EQ(Window->FormatRects.size(), Sent);
  EXPECT_EQ(Edit->RightIndent(), INT_MIN);
}

TEST_F(VaWindow, OverflowInASizeChangeGoesToTheErrorReport) {
  ReportedErrors Reported;
  // This still fits because the client area starts at 0; moving its left edge to 1 makes the sum
  // INT_MAX + 1.
  Edit->SetLeftIndent(INT_MAX);
  Window->Client = TRect{1, 0, 53, 25};
  // Send passes through the boundary that catches and reports errors, whereas Perform lets them
  // out to its caller.
  Window->Send(WM_SIZE);
  EXPECT_THAT(Reported.Texts, testing::ElementsAre(EIntOverflow().Message()));
}

// The rectangle for each alignment, border, client area and pair of indents, as the window gets
// it after a change of its size, with a text height of 21.
TEST_F(VaWindow, RectangleForEachAlignmentBorderClientAndIndents) {
  struct Case {
    TplVertAlignment Alignment;
    bool Ctl3D;
    TRect Client;
    int Left, Right;
    TRect Expected;
  };
  const TRect Client{0, 0, 53, 25};
  // Top and bottom keep a margin of 1 pixel with the 3D border and 2 without; centring ignores the
  // border. At a client height of 25, bottom gives 25 - 1 - 21 = 3 or 25 - 2 - 21 = 2, and centre
  // (25 - 21) / 2 = 2. At a height of 10 the centre is -11 / 2 = -5, so the text starts above the
  // client area.
  const Case Cases[] = {
      {tvaTop, true, Client, 0, 0, {0, 1, 53, 22}},
      {tvaTop, false, Client, 0, 0, {0, 2, 53, 23}},
      {tvaCenter, true, Client, 0, 0, {0, 2, 53, 23}},
      {tvaCenter, false, Client, 0, 0, {0, 2, 53, 23}},
      {tvaBottom, true, Client, 0, 0, {0, 3, 53, 24}},
      {tvaBottom, false, Client, 0, 0, {0, 2, 53, 23}},
      {tvaTop, true, Client, 4, 6, {4, 1, 47, 22}},
      {tvaCenter, true, {0, 0, 53, 10}, 0, 0, {0, -5, 53, 16}}, // halving truncates toward zero
      {tvaCenter, true, {0, 0, 53, 0}, 0, 0, {0, -10, 53, 11}},
      {tvaTop, true, Client, 0, 60, {0, 1, -7, 22}}, // sent even when empty
      {static_cast<TplVertAlignment>(7), false, Client, 0, 0, {0, 2, 53, 23}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << int(C.Alignment) << " 3D " << C.Ctl3D << " client "
                                    << C.Client.Bottom << " indents " << C.Left << "," << C.Right);
    Edit->SetVertAlignment(C.Alignment); // a new window when it changes
    Edit->SetCtl3D(C.Ctl3D);
    Edit->SetLeftIndent(C.Left);
    Edit->SetRightIndent(C.Right);
    // Follows the setters, because a changed alignment has just replaced the window and its client
    // area.
    Current().Client = C.Client;
    Edit->Perform(WM_SIZE);
    EXPECT_EQ(Current().FormatRects.back(), C.Expected);
  }
}

// The sums that leave the int range are 53 - INT_MIN, INT_MIN - 1 for the client height, and 1 +
// INT_MAX for the text's bottom and for the left edge. Some fail in a setter and some at WM_SIZE,
// so one block holds the three calls.
TEST_F(VaWindow, OverflowAnywhereInTheRectangleRaisesIntOverflow) {
  struct Case {
    TRect Client;
    int TH, Left, Right;
  };
  const Case Cases[] = {
      {{0, 0, 53, 25}, 21, 0, INT_MIN},
      {{0, 1, 53, INT_MIN}, 21, 0, 0},
      {{0, 0, 53, 25}, INT_MAX, 0, 0},
      {{1, 0, 53, 25}, 21, INT_MAX, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "client " << C.Client.Left << "," << C.Client.Top << " TH "
                                    << C.TH << " indents " << C.Left << "," << C.Right);
    // Ordinary values come back first, since the previous case left extreme ones and the setters
    // below would throw outside EXPECT_THROW. Sent is read after them because they may send
    // rectangles too.
    Window->Client = TRect{0, 0, 53, 25};
    Backend.TextHeightValue = 21;
    Edit->SetLeftIndent(0);
    Edit->SetRightIndent(0);
    const auto Sent = Window->FormatRects.size();
    Window->Client = C.Client;
    Backend.TextHeightValue = C.TH;
    EXPECT_THROW(
        {
          Edit->SetLeftIndent(C.Left);
          Edit->SetRightIndent(C.Right);
          Edit->Perform(WM_SIZE);
        },
        EIntOverflow);
    EXPECT_EQ(Window->FormatRects.size(), Sent);
  }
}

// The early alignment takes effect when Show creates the window: (29 - 21) / 2 = 4, and 4 + 21 =
// 25.
TEST(VaWindowless, AlignmentOnlyStoredUntilTheWindowExists) {
  FakeBackend Backend;
  TForm Form(nullptr);
  auto* Edit = new TVaIEdit(&Form);
  Edit->SetBounds(0, 0, 57, 29);
  Edit->SetVertAlignment(tvaCenter);
  Edit->SetParent(&Form);
  EXPECT_EQ(Backend.Created, 0);
  EXPECT_EQ(Backend.Measurements, 0);
  Form.Show();
  EXPECT_EQ(FakeBackend::Of(*Edit)->FormatRects.back(), (TRect{0, 4, 57, 25}));
}

} // namespace
