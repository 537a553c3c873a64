/*
 * Checks one set of paste rules on Sec for each way a text can arrive: two key combinations, the
 * context menu, a drop and the middle button. Each entry of Paths holds a function that delivers
 * the text, and PasteInto calls the one the current test run was given. The tests then compare the
 * field's text, the beeps and the recorded events, or skip when the path answers false.
 */
#include "form1_fixture.h"

#include <functional>
#include <ostream>

namespace {

struct Path {
  const char* Name;
  // Pastes Text into the focused Sec by this path; false where the path does not exist here.
  std::function<bool(OffsetDialog&, InputDriver&, TVaIEdit&, const std::string&)> Paste;
};

// GoogleTest finds this by argument type and prints the name in its messages instead of the bytes
// of the struct.
void PrintTo(const Path& P, std::ostream* Out) { *Out << P.Name; }

class PastePaths : public OffsetDialog, public testing::WithParamInterface<Path> {
public:
  // The functions in Paths are no members of the fixture, so the protected Driver is handed to
  // them here.
  bool PasteInto(TVaIEdit& Edit, const std::string& Text) {
    return GetParam().Paste(*this, *Driver, Edit, Text);
  }
};

// True says that the path exists, not that the field accepted the text.
bool ThroughClipboard(std::function<void(InputDriver&, TVaIEdit&)> Act, InputDriver& Driver,
                      TVaIEdit& Edit, const std::string& Text) {
  Clipboard().SetAsText(Text);
  Act(Driver, Edit);
  return true;
}

const Path Paths[] = {
    {"CtrlV",
     [](OffsetDialog&, InputDriver& D, TVaIEdit& E, const std::string& T) {
       return ThroughClipboard([](InputDriver& D, TVaIEdit&) { D.PressKey('V', {ssCtrl}); }, D, E,
                               T);
     }},
    {"ShiftInsert",
     [](OffsetDialog&, InputDriver& D, TVaIEdit& E, const std::string& T) {
       return ThroughClipboard([](InputDriver& D, TVaIEdit&) { D.PressKey(VK_INSERT, {ssShift}); },
                               D, E, T);
     }},
    {"ContextMenu",
     [](OffsetDialog&, InputDriver& D, TVaIEdit& E, const std::string& T) {
       return ThroughClipboard([](InputDriver& D, TVaIEdit& E) { D.ContextMenuPaste(E); }, D, E, T);
     }},
    {"Drop",
     [](OffsetDialog&, InputDriver& D, TVaIEdit& E, const std::string& T) {
       Clipboard().SetAsText("77"); // a drop brings its own text
       return D.Drop(E, T);
     }},
    {"MiddleButton",
     [](OffsetDialog&, InputDriver& D, TVaIEdit& E, const std::string& T) {
       // A valid number as a decoy: a click that pasted the clipboard instead of the primary
       // selection would leave 77 in the field.
       Clipboard().SetAsText("77");
       return D.MiddleClickPaste(E, T);
     }},
};

TEST_P(PastePaths, NumberReplacesTheWholeText) {
  Driver->TypeText("-5");
  Driver->PressKey(VK_LEFT); // the caret inside, nothing selected
  TakeEvents();
  if (!PasteInto(*Sec, "+12")) GTEST_SKIP() << "no such path on this window system";
  // Three characters just fit MaxLength 3, so even the plus sign stays, which the key filter drops
  // when typed.
  EXPECT_EQ(Sec->Text(), "+12") << "untouched by the picture";
  EXPECT_EQ(Sec->Suji(), 12);
  EXPECT_EQ(Beeps, 0);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"change sec +12"});
}

// A native edit cuts such a text (Qt) or spends minutes laying it out (Windows' multi-line edit
// under Wine); the field takes the number instead, as its picture shows it.
TEST_P(PastePaths, TextLongerThanTheFieldIsPlacedAsTheFieldShowsItsNumber) {
  Driver->TypeText("-5");
  TakeEvents();
  // All three are longer than MaxLength 3, so the number is formatted anew: 7 becomes 07, and -2.5
  // becomes -2, shown as -02, not -3.
  const struct {
    std::string Text;
    const char* Placed;
  } Cases[] = {
      {" +12", "12"},
      {std::string(40000, '0') + "7", "07"},
      {"-" + std::string(6000, '0') + "2.5", "-02"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text.size());
    if (!PasteInto(*Sec, C.Text)) GTEST_SKIP() << "no such path on this window system";
    EXPECT_EQ(Sec->Text(), C.Placed);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"change sec " + std::string(C.Placed)});
  }
  EXPECT_EQ(Beeps, 0);
  EXPECT_EQ(Sec->Suji(), -2);
}

TEST_P(PastePaths, TextThatIsNoNumberOrDoesNotFitThePictureBeepsAndChangesNothing) {
  Driver->TypeText("-5");
  TakeEvents();
  // A blank at the end is refused, though the one in front of " +12" is not. -123 and 1234 are
  // numbers but need four characters, one more than the picture "-99" has.
  for (const char* Text : {"12 ", "abc", "-", "-123", "1234"}) {
    SCOPED_TRACE(Text);
    if (!PasteInto(*Sec, Text)) GTEST_SKIP() << "no such path on this window system";
  }
  EXPECT_EQ(Sec->Text(), "-5");
  EXPECT_EQ(Beeps, 5);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_P(PastePaths, ReadOnlyFieldIgnoresEveryPaste) {
  Sec->SetReadOnly(true);
  // In a writable field the first text would be placed and the second would beep; here neither
  // happens.
  for (const char* Text : {"12", "abc"})
    if (!PasteInto(*Sec, Text)) GTEST_SKIP() << "no such path on this window system";
  EXPECT_EQ(Sec->Text(), "00");
  EXPECT_EQ(Beeps, 0);
}

// GoogleTest takes only letters, digits and underscores in these names, and each name once, so a
// new path needs one like ShiftInsert.
INSTANTIATE_TEST_SUITE_P(Behaviour, PastePaths, testing::ValuesIn(Paths),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
