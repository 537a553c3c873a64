/*
 * Follows errors, posted messages and the main form through the global Application object. Event
 * handlers throw out of the controls' entry points, and Application->Guarded turns each error into
 * one report, which goes to a test hook or, without one, to a message box. Messages posted to a
 * form wait until Application runs its loop, which is also how the run test ends itself.
 */
#include "forms/dialogs.h"
#include "forms/forms.h"
#include "forms/std_ctrls.h"
#include "rtl/errors.h"
#include "rtl/text.h"
#include "support/error_hook.h"
#include "support/fake_backend.h"

#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

struct ErrorReport : testing::Test {
  ReportedErrors Reported;
  // References into Reported, so they must stay declared after it.
  std::vector<std::string>& Reports = Reported.Texts;
  std::vector<TObject*>& Senders = Reported.Senders;
};

// The entry points let a handler's error through, so that the backend's one boundary reports it
// once and leaves out the rest of that entry (a failed key press inserts nothing).
TEST_F(ErrorReport, EntryPointsLetErrorsThroughAndTheBoundaryReportsEachOnce) {
  TForm Form(nullptr);
  TEdit Edit(nullptr);
  Edit.SetParent(&Form);
  TButton Button(nullptr);
  Button.SetParent(&Form);
  Edit.OnKeyDown = [](TObject*, Word&, TShiftState) { throw EOverflow(); };
  Edit.OnKeyPress = [](TObject*, char&) { throw EIntOverflow(); };
  Edit.OnChange = [](TObject*) { throw std::runtime_error("change"); };
  Button.OnClick = [](TObject*) { throw 42; };
  Form.Show();
  // The dialog key entry below acts on the focused button, so the focus must be set before the
  // entries run.
  Button.SetFocus();

  const std::vector<std::function<void()>> Entries = {
      [&] {
        Word Key = VK_UP;
        Edit.NativeKeyDown(Key, {});
      },
      [&] { Edit.NativeKeyPress('5'); }, [&] { Edit.NativeChange(); },
      [&] { Button.NativeDialogKey(VK_RETURN, {}); }, // presses the focused button
  };
  // Any type has to be accepted, because the click handler throws a plain int.
  for (const auto& Entry : Entries) EXPECT_ANY_THROW(Entry());
  EXPECT_THAT(Reports, testing::IsEmpty()) << "the core reports nothing itself";

  // The sender is the object handed to Guarded, not the control that failed, so the button's error
  // is reported with Edit too. The int carries no message and gets the text for unknown errors.
  for (const auto& Entry : Entries) Application->Guarded(&Edit, Entry);
  EXPECT_THAT(Reports, testing::ElementsAre(EOverflow().Message(), EIntOverflow().Message(),
                                            "change", Sjis(u8"不明なエラーが発生しました。")));
  EXPECT_THAT(Senders, testing::Each(&Edit));
}

// No ReportedErrors is installed here, so the report takes its default way into a message box.
TEST(DefaultErrorReport, ShowsTheErrorTextInABoxCaptionedWithTheTitle) {
  FakeBackend Backend;
  TEdit Edit(nullptr);
  Edit.OnChange = [](TObject*) { throw EOverflow(); };
  Application->Guarded(&Edit, [&] { Edit.NativeChange(); });
  EXPECT_THAT(Backend.Boxes,
              testing::ElementsAre(Application->Title + "|" + EOverflow().Message()));
}

TEST(PostedMessages, RunFromTheLoopAndAreDroppedForDestroyedControls) {
  TForm Form(nullptr);
  Form.Show();
  Form.PostMsg(WM_CLOSE);
  EXPECT_TRUE(Form.Visible()) << "a posted message waits for the loop";
  Application->ProcessMessages();
  EXPECT_FALSE(Form.Visible());

  auto* Gone = new TForm(nullptr);
  Gone->Show();
  Gone->PostMsg(WM_CLOSE);
  delete Gone;
  Application->ProcessMessages(); // must not touch the destroyed form
}

class TShownForm : public TForm {
public:
  explicit TShownForm(TComponent* AOwner) : TForm(AOwner) {
    OnCreate = [this](TObject*) { Log.push_back("create"); };
    OnShow = [this](TObject*) {
      Log.push_back(FakeBackend::Of(*this) ? "show after window" : "show before window");
      // Posted, not sent: the close waits for the loop that Run starts, and then ends that loop.
      // Without it Run would have nothing to make it return.
      PostMsg(WM_CLOSE);
    };
  }
  std::vector<std::string> Log;
};

TEST(ApplicationRun, ShowsMainFormAfterOnShowAndEndsWhenItCloses) {
  FakeBackend Backend;
  TShownForm* Form = nullptr;
  Application->CreateForm(Form);
  EXPECT_EQ(Application->MainForm(), Form);
  Application->Run();
  // Reading the log after Run relies on a closed main form being hidden but still alive; it must
  // not be used after DestroyForms.
  EXPECT_THAT(Form->Log, testing::ElementsAre("create", "show before window"));
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(Form->Visible());
  Application->DestroyForms();
  // Application outlives this test, so the flag has to be cleared for whatever runs next.
  EXPECT_FALSE(Application->Terminated());
}

TEST(MessageDialog, GoesToABoxCaptionedByTypeAndReturnsTheButtonPressed) {
  FakeBackend Backend;
  EXPECT_EQ(MessageDlg("b", mtWarning, 1u << mbOK), mrOk);
  Backend.Answer = mrCancel;
  // Buttons are passed as a set, one bit per button, and the result is the backend's prepared
  // answer.
  EXPECT_EQ(MessageDlg("a", mtError, 1u << mbOK | 1u << mbCancel), mrCancel);
  EXPECT_THAT(Backend.Boxes, testing::ElementsAre(Sjis(u8"警告") + "|b", Sjis(u8"エラー") + "|a"));
}

} // namespace
