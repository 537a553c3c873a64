/*
 * Checks when form controls get native windows and how state passes between a control and its
 * window, with a fake backend standing in for the window system. The fixture leaves its form
 * unshown, so a test sets up controls first and triggers window creation itself, through Show or
 * HandleNeeded. The tests then change one side and read the other. The last part checks the
 * factory that picks a window class by kind.
 */
#include "forms/clipbrd.h"
#include "forms/forms.h"
#include "forms/std_ctrls.h"
#include "forms/window_kinds.h"
#include "support/fake_backend.h"
#include "support/mini_dialog.h"

#include <gmock/gmock.h>
#include <string>

namespace {

struct Windowed : testing::Test {
  Windowed() {
    Edit = MiniDialog(Form).Make<TEdit>(mini_dialog::kSecField);
    Edit->SetText("12");
    Edit->SetMaxLength(3);
    // Attached after SetText("12"), so Changes starts at 0 and counts only what a test does.
    Edit->OnChange = [this](TObject*) { ++Changes; };
  }

  // Declared before Form, so it is constructed first and destroyed last, outliving the form and
  // its controls.
  FakeBackend Backend;
  TForm Form{nullptr};
  TEdit* Edit;
  int Changes = 0;
};

TEST_F(Windowed, WindowsAppearWhenTheFormIsShownWithTheObjectsState) {
  EXPECT_FALSE(Edit->HandleAllocated());
  Form.Show();
  ASSERT_TRUE(Edit->HandleAllocated());
  FakeWindow* W = FakeBackend::Of(*Edit);
  EXPECT_EQ(W->Params.Parent, Form.Handle());
  EXPECT_EQ(W->Params.Kind, forms::TWindowKind::Edit);
  // Masking with the same flags ignores further style bits; only these three must be set.
  EXPECT_EQ(W->Params.Style & (WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL),
            WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL);
  EXPECT_EQ(W->Params.ExStyle & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
  EXPECT_EQ(W->Bounds, mini_dialog::kSecField.Bounds());
  EXPECT_EQ(W->Text(), "12");
  EXPECT_EQ(W->MaxLength, 3);
  EXPECT_TRUE(W->Visible);
}

TEST_F(Windowed, ControlAddedToAShownFormGetsItsWindowAtOnce) {
  Form.Show();
  auto* Late = new TButton(&Form);
  Late->SetParent(&Form);
  EXPECT_TRUE(Late->HandleAllocated());
}

TEST_F(Windowed, TextLivesInTheWindowAndEachChangeFiresOnce) {
  Form.Show();
  Edit->SetText("34");
  EXPECT_EQ(FakeBackend::Of(*Edit)->Text(), "34");
  // Exactly 1 also shows that handing the initial "12" to the new window at Show fires no
  // OnChange.
  EXPECT_EQ(Changes, 1);
  FakeBackend::Of(*Edit)->SetText("5"); // as if typed
  EXPECT_EQ(Edit->Text(), "5");
  EXPECT_EQ(Changes, 2);
}

TEST_F(Windowed, RecreateWndKeepsTextAndSelection) {
  Form.Show();
  Edit->SetText("123");
  Edit->SetSelStart(1);
  Edit->SetSelLength(2);
  // Show has already created windows, so only the difference counts.
  const int Before = Backend.Created;
  Edit->RecreateWnd();
  EXPECT_EQ(Backend.Created, Before + 1);
  EXPECT_EQ(Edit->Text(), "123");
  EXPECT_EQ(Edit->SelStart(), 1);
  EXPECT_EQ(Edit->SelLength(), 2);
}

TEST_F(Windowed, FontChangeReachesWindowsOfChildrenThatFollowTheParent) {
  Form.Show();
  // Set on the form alone; the edit's window must follow without a call on the edit.
  Form.Font().SetHeight(-21);
  EXPECT_EQ(FakeBackend::Of(Form)->Font.Height(), -21);
  EXPECT_EQ(FakeBackend::Of(*Edit)->Font.Height(), -21);
}

TEST_F(Windowed, MessagesPassedOnReachTheNativeDefault) {
  Form.Show();
  Clipboard().SetAsText("9");
  Edit->PasteFromClipboard();
  EXPECT_THAT(FakeBackend::Of(*Edit)->Defaulted, testing::Contains(WM_PASTE));
}

TEST_F(Windowed, AChildAskingForItsWindowFirstGetsEveryWindowOnce) {
  // A group box with two children, the second asking first: creating the parents' windows
  // creates the children's, and no window may be made twice (the first would take its
  // children's native windows with it).
  auto* Group = new TGroupBox(&Form);
  Group->SetParent(&Form);
  auto* Label = new TLabel(&Form);
  Label->SetParent(Group);
  auto* Inner = new TEdit(&Form);
  Inner->SetParent(Group);
  // Form was never shown, so this one call has to create the whole chain of parents.
  Inner->HandleNeeded();
  EXPECT_EQ(Backend.Created, 5); // form, edit, group box, label, inner edit
  EXPECT_EQ(Backend.Destroyed, 0);
  EXPECT_EQ(FakeBackend::Of(*Label)->Params.Parent, Group->Handle());
}

TEST_F(Windowed, LabelsFollowTheirCaptionOnceTheyCanMeasureIt) {
  auto* Label = MiniDialog(Form).Make<TLabel>(mini_dialog::kOrgTime);
  Label->SetCaption("2024/12/31 23:59:59:500");
  EXPECT_EQ(Label->Width(), 110); // no window yet: nothing to measure with
  Form.Show();
  // The fake measures 10 per character: 23 characters give 230, and the right edge moves to 13 +
  // 230 = 243.
  EXPECT_EQ(Label->Width(), 230);
  EXPECT_EQ(FakeBackend::Of(*Label)->Bounds, (TRect{13, 171, 243, 192}));
  Label->SetCaption("");
  EXPECT_EQ(Label->Width(), 0);
  Label->SetAutoSize(false);
  Label->SetCaption("12");
  // With AutoSize on, "12" would give 20; the width stays at the 0 left by the empty caption.
  EXPECT_EQ(Label->Width(), 0);
}

// Uses no fixture, because that would supply a backend from the start. The first request lacks
// both backend and parent, the second only the parent.
TEST(WindowlessControls, GetNoWindowWithoutBackendOrParent) {
  TEdit Alone(nullptr);
  Alone.HandleNeeded();
  EXPECT_FALSE(Alone.HandleAllocated());
  FakeBackend Backend;
  Alone.HandleNeeded();
  EXPECT_FALSE(Alone.HandleAllocated());
  EXPECT_EQ(Backend.Created, 0);
}

// A backend's classes that say which one was made, and with what.
struct TNamedWindow {
  virtual ~TNamedWindow() = default;
  virtual std::string Name() const = 0;
  int Argument = 0;
};
// A string literal cannot be a template argument, hence the named arrays below.
template <const char* N> struct TNamed final : TNamedWindow {
  explicit TNamed(int A) { Argument = A; }
  std::string Name() const override { return N; }
};
constexpr char kForm[] = "form", kEdit[] = "edit", kButton[] = "button", kLabel[] = "label",
               kPanel[] = "panel", kGroupBox[] = "group box";
struct TNamedClasses {
  using Form = TNamed<kForm>;
  using Edit = TNamed<kEdit>;
  using Button = TNamed<kButton>;
  using Label = TNamed<kLabel>;
  using Panel = TNamed<kPanel>;
  using GroupBox = TNamed<kGroupBox>;
};

TEST(NativeWindowKinds, EachKindGetsTheBackendsClassOfThatName) {
  using forms::TWindowKind;
  const std::pair<TWindowKind, const char*> Cases[] = {
      {TWindowKind::Form, "form"},     {TWindowKind::Edit, "edit"},
      {TWindowKind::Button, "button"}, {TWindowKind::Label, "label"},
      {TWindowKind::Panel, "panel"},   {TWindowKind::GroupBox, "group box"},
  };
  for (const auto& [Kind, Name] : Cases) {
    const auto Window = forms::MakeNativeWindow<TNamedWindow, TNamedClasses>(Kind, 7);
    EXPECT_EQ(Window->Name(), Name);
    EXPECT_EQ(Window->Argument, 7) << Name;
  }
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_THROW((forms::MakeNativeWindow<TNamedWindow, TNamedClasses>(TWindowKind(99), 7)),
               std::invalid_argument);
}

} // namespace
