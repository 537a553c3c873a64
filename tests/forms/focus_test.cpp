/*
 * Checks which control of a form gets the focus, and in what order the controls hear of it. Each
 * parameterized test runs twice, without a backend and with a FakeBackend, and must give the same
 * results. DialogFixture builds and shows a small form; the tests then move the focus by SetFocus,
 * WM_NEXTDLGCTL or a dialog key, or call the search functions directly. The probe edits write
 * their focus messages to one log that the fixture owns, so the order across controls can be
 * compared.
 */
#include "forms/ext_ctrls.h"
#include "forms/forms.h"
#include "forms/std_ctrls.h"
#include "support/fake_backend.h"
#include "support/mini_dialog.h"

#include <gmock/gmock.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// An edit that logs its focus messages and can refuse to let the focus go.
class TProbeEdit : public TEdit {
public:
  TProbeEdit(TComponent* AOwner, std::string Tag, std::vector<std::string>& Log)
      : TEdit(AOwner), FTag(std::move(Tag)), FLog(Log) {}
  // While set, losing the focus makes the edit ask for it again at once, and TEdit's own handling
  // of the loss is not run.
  bool KeepFocus = false;

protected:
  void WMSetFocus(TMessage& Message) override {
    // Logged before the base class acts, so messages caused by its handling come later in the log.
    FLog.push_back("set " + FTag);
    TEdit::WMSetFocus(Message);
  }
  void WMKillFocus(TMessage& Message) override {
    FLog.push_back("kill " + FTag);
    if (KeepFocus)
      SetNativeFocus();
    else
      TEdit::WMKillFocus(Message);
  }

private:
  std::string FTag;
  std::vector<std::string>& FLog;
};

// The layout of the clock-offset window: a banner and a frame holding two fields and a button.
struct DialogFixture {
  explicit DialogFixture(bool WithBackend) {
    // The backend has to exist before the form is made and shown, and is declared first so that it
    // also outlives it.
    if (WithBackend) Backend = std::make_unique<FakeBackend>();
    Form = std::make_unique<TForm>(nullptr);
    MiniDialog Dialog(*Form);
    using namespace mini_dialog;
    Dialog.Make<TPanel>(kBanner);
    Frame = Dialog.Make<TGroupBox>(kFrame);
    // The banner is created first, so the frame is moved to the front of the form's tab order
    // explicitly.
    Frame->SetTabOrder(0);
    Dialog.Make<TLabel>(kMilliCaption, Frame);
    Milli = Dialog.Make<TProbeEdit>(kMilliField, Frame, "milli", Log);
    Sec = Dialog.Make<TProbeEdit>(kSecField, Frame, "sec", Log);
    // Milli is created before Sec; this puts Sec first, giving the order Sec, Milli, Button that
    // the tests count on.
    Sec->SetTabOrder(0);
    Button = Dialog.Make<TButton>(kSetButton, Frame);
    Form->Show();
  }
  // Members are destroyed in reverse order, so Log would go before Form. Ending the form here
  // keeps the log alive for any focus message its edits still write.
  ~DialogFixture() { Form.reset(); }

  std::unique_ptr<FakeBackend> Backend;
  std::unique_ptr<TForm> Form;
  std::vector<std::string> Log;
  TGroupBox* Frame;
  TProbeEdit* Sec;
  TProbeEdit* Milli;
  TButton* Button;
};

class FormFocus : public testing::TestWithParam<bool> {};

// Sec lies inside the frame, so the form has to search below its direct children, and by tab
// order, since Milli was created earlier.
TEST_P(FormFocus, ShowingFocusesFirstTabStopInsideNestedParent) {
  DialogFixture D(GetParam());
  EXPECT_TRUE(D.Sec->Focused());
  EXPECT_EQ(D.Form->ActiveControl(), D.Sec);
}

TEST_P(FormFocus, NextDlgCtlWalksTabStopsAndWraps) {
  struct Case {
    const char* Name;
    bool ButtonEnabled;
    int From; // 0 Sec, 1 Milli, 2 Button
    // The message's first parameter: 0 moves to the next control, nonzero to the previous one, as
    // long as the second parameter is 0.
    TMsgParam Previous;
    int Expected;
  };
  // With the button disabled, down from Milli passes index 2 and wraps to 0, and up from Sec wraps
  // past 2 to 1.
  const Case Cases[] = {
      {"down from sec", true, 0, 0, 1},
      {"down from milli", true, 1, 0, 2},
      {"down from milli, button disabled", false, 1, 0, 0},
      {"down from button wraps", true, 2, 0, 0},
      {"up from milli", true, 1, 1, 0},
      {"up from sec wraps to button", true, 0, 1, 2},
      {"up from sec, button disabled", false, 0, 1, 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A new form for each case, so that a disabled button does not carry over.
    DialogFixture D(GetParam());
    TWinControl* Controls[] = {D.Sec, D.Milli, D.Button};
    Controls[C.From]->SetFocus();
    D.Button->SetEnabled(C.ButtonEnabled);
    D.Form->Perform(WM_NEXTDLGCTL, C.Previous, 0);
    EXPECT_TRUE(Controls[C.Expected]->Focused());
    EXPECT_EQ(D.Form->ActiveControl(), Controls[C.Expected]);
  }
}

TEST_P(FormFocus, HiddenAndNonTabStopControlsAreSkipped) {
  DialogFixture D(GetParam());
  D.Milli->SetVisible(false);
  D.Form->Perform(WM_NEXTDLGCTL, 0, 0);
  EXPECT_TRUE(D.Button->Focused());
  // The button loses its tab stop while it has the focus, but the search still starts from its
  // place. Milli is hidden, so the next stop is Sec, after wrapping.
  D.Button->SetTabStop(false);
  D.Form->Perform(WM_NEXTDLGCTL, 0, 0);
  EXPECT_TRUE(D.Sec->Focused());
}

// The search the arrows use among a parent's children, which Tab uses through the whole form.
struct TFocusSearch : TWinControl {
  using TWinControl::FindNextIn;
};

// Tab (FindNextControl: tab stops only, through the whole form) and the arrows (any control among
// the siblings) skip what cannot take the focus, wrap round, and start at an end when there is no
// current control.
TEST_P(FormFocus, NextControlSearchSkipsWrapsAndStartsAtAnEnd) {
  enum { None = -1, Sec, Milli, Button };
  struct Case {
    const char* Name;
    bool Tab; // else an arrow
    int From;
    bool GoForward;
    int Disabled; // one control disabled, or None
    int Hidden;   // one control hidden, or None
    bool ButtonTabStop;
    int Expected;
  };
  // The current control is only a place to start from: with Milli disabled, Tab from it still goes
  // on to Button. A search may also end where it began: from Sec, with Milli disabled and Button
  // no tab stop, it goes round to Sec again.
  const Case Cases[] = {
      {"tab without current", true, None, true, None, None, true, Sec},
      {"shift+tab without current", true, None, false, None, None, true, Button},
      {"tab wraps", true, Button, true, None, None, true, Sec},
      {"tab skips a disabled one", true, Button, true, Sec, None, true, Milli},
      {"shift+tab skips a hidden one", true, Sec, false, None, Button, true, Milli},
      {"tab skips a non-tab stop", true, Milli, true, None, None, false, Sec},
      {"tab comes back to the current", true, Sec, true, Milli, None, false, Sec},
      {"tab from a control that cannot take the focus", true, Milli, true, Milli, None, true,
       Button},
      {"arrow without current", false, None, true, None, None, true, Sec},
      {"arrow back without current", false, None, false, None, None, true, Button},
      {"arrow skips a disabled one", false, Sec, true, Milli, None, true, Button},
      {"arrow back wraps", false, Sec, false, None, None, true, Button},
      {"arrow skips a hidden one", false, Button, true, None, Sec, true, Milli},
      {"arrow takes a non-tab stop", false, Milli, true, None, None, false, Button},
      {"arrow comes back to the current", false, Milli, true, Sec, Button, true, Milli},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    DialogFixture D(GetParam());
    TWinControl* Controls[] = {D.Sec, D.Milli, D.Button};
    auto At = [&](int Index) { return Index == None ? nullptr : Controls[Index]; };
    D.Button->SetTabStop(C.ButtonTabStop);
    if (C.Disabled != None) Controls[C.Disabled]->SetEnabled(false);
    if (C.Hidden != None) Controls[C.Hidden]->SetVisible(false);
    std::vector<TWinControl*> Siblings;
    D.Frame->GetTabOrderList(Siblings);
    // The last argument, false, lets the search return controls that are not tab stops, which is
    // what sets the arrows apart from Tab here.
    EXPECT_EQ(C.Tab ? D.Form->FindNextControl(At(C.From), C.GoForward)
                    : TFocusSearch::FindNextIn(Siblings, At(C.From), C.GoForward, false),
              At(C.Expected));
  }
}

TEST_P(FormFocus, NoNextControlWhenNothingCanTakeTheFocus) {
  DialogFixture D(GetParam());
  // Only the frame is disabled. The controls in it keep their own enabled state, yet none can take
  // the focus, so even the current one is not returned.
  D.Frame->SetEnabled(false);
  std::vector<TWinControl*> Siblings;
  D.Frame->GetTabOrderList(Siblings);
  for (bool GoForward : {true, false})
    for (TWinControl* From :
         {static_cast<TWinControl*>(D.Sec), static_cast<TWinControl*>(nullptr)}) {
      EXPECT_EQ(D.Form->FindNextControl(From, GoForward), nullptr);
      EXPECT_EQ(TFocusSearch::FindNextIn(Siblings, From, GoForward, false), nullptr);
    }
  // An empty list gives null as well, with no end to start at.
  EXPECT_EQ(TFocusSearch::FindNextIn({}, nullptr, true, false), nullptr);
}

TEST_P(FormFocus, OldControlLosesFocusBeforeNewOneGetsIt) {
  DialogFixture D(GetParam());
  // Drops what showing the form has logged, leaving only the move to Milli.
  D.Log.clear();
  D.Milli->SetFocus();
  EXPECT_THAT(D.Log, testing::ElementsAre("kill sec", "set milli"));
}

TEST_P(FormFocus, ControlThatTakesFocusBackDuringKillKeepsIt) {
  DialogFixture D(GetParam());
  D.Sec->KeepFocus = true;
  D.Log.clear();
  // Sec takes the focus back inside its own "kill" handler, before Milli has heard of its gain, so
  // "set milli" never appears.
  D.Form->Perform(WM_NEXTDLGCTL, 0, 0);
  // As on Windows, the intended target is told it lost a focus it never saw.
  EXPECT_THAT(D.Log, testing::ElementsAre("kill sec", "kill milli", "set sec"));
  EXPECT_TRUE(D.Sec->Focused());
  EXPECT_FALSE(D.Milli->Focused());
}

TEST_P(FormFocus, DialogKeysMoveFocusAndPressTheFocusedButton) {
  DialogFixture D(GetParam());
  int Clicks = 0;
  D.Button->OnClick = [&](TObject*) { ++Clicks; };

  // The result tells whether the key was used up as a dialog key; false leaves it to the control
  // itself.
  EXPECT_FALSE(D.Sec->NativeDialogKey(VK_DOWN, {})) << "an edit takes its arrows";
  EXPECT_FALSE(D.Sec->NativeDialogKey(VK_RETURN, {})) << "nor is Return a button's here";
  EXPECT_TRUE(D.Sec->NativeDialogKey(VK_TAB, {}));
  EXPECT_TRUE(D.Milli->Focused());
  EXPECT_TRUE(D.Milli->NativeDialogKey(VK_TAB, {ssShift}));
  EXPECT_TRUE(D.Sec->Focused());

  D.Button->SetTabStop(false); // arrows do not ask for tab stops
  D.Button->SetFocus();
  EXPECT_TRUE(D.Button->NativeDialogKey(VK_UP, {}));
  EXPECT_TRUE(D.Milli->Focused());
  D.Button->SetFocus();
  EXPECT_TRUE(D.Button->NativeDialogKey(VK_DOWN, {}));
  EXPECT_TRUE(D.Sec->Focused()) << "wraps within the frame";
  // Neither focusing the button nor leaving it by an arrow counts as a click; the Return below
  // does.
  EXPECT_EQ(Clicks, 0);

  D.Button->SetFocus();
  EXPECT_TRUE(D.Button->NativeDialogKey(VK_RETURN, {}));
  EXPECT_EQ(Clicks, 1);
}

// The generator names the two runs after the parameter, which would otherwise show as a bare
// index.
INSTANTIATE_TEST_SUITE_P(WindowlessAndWindowed, FormFocus, testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Windowed" : "Windowless"; });

} // namespace
