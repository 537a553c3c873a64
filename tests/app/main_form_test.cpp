// The window's decisions on the in-memory window system: start-up with and without the right to
// set the clock, the button state, the focus keys and the Set click against a recording clock.
#include "app/app_context.h"
#include "app/main_form.h"
#include "app/program.h"
#include "forms/clipbrd.h"
#include "forms/dialogs.h"
#include "rtl/errors.h"
#include "rtl/text.h"
#include "support/app_scope.h"
#include "support/fake_backend.h"
#include "support/recording_services.h"
#include "support/system_time_records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Box {
  std::string Text;
  TMsgDlgType Type;
  TMsgDlgButtons Buttons;
  bool ButtonEnabled;
  bool BannerVisible;
};

class MainForm : public testing::Test {
protected:
  MainForm() {
    Backend.OnMessageBox = [this](const std::string& Text, TMsgDlgType Type, TMsgDlgButtons B) {
      Boxes.push_back({Text, Type, B, Form1->GoBtn->Enabled(), Form1->MsgPnl->Visible()});
    };
  }

  // Start-up as main() does it: settings, the form, then the message loop's first steps.
  void Start() {
    app::ReadFormatSettings();
    Application->CreateForm(Form1);
    Application->Run();
  }

  void Type(TVaIEdit* Field, const std::string& Text) { Field->SetText(Text); }
  TWinControl* Focused() { return Application->FocusedControl(); }
  // A key as the backend delivers it: key-down, then its character to the same field, each
  // inside the backend's error boundary.
  void Press(TWinControl* Field, Word Key, TShiftState Shift = {}, char Char = 0) {
    Application->Guarded(Field, [&] { Field->NativeKeyDown(Key, Shift); });
    if (Char) Application->Guarded(Field, [&] { Field->NativeKeyPress(Char); });
  }

  FakeBackend Backend;
  RecordingServices Services;
  std::vector<Box> Boxes;
  std::vector<std::string> Errors;
  AppScope Scope{Services,
                 [this](TObject*, const std::exception& E) { Errors.push_back(E.what()); }};
};

TEST_F(MainForm, StartsWithRightsReadyAndEmpty) {
  Start();
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(Boxes.empty());
  EXPECT_FALSE(Form1->MsgPnl->Visible());
  EXPECT_EQ(Form1->Lb_OrgTime->Caption(), "");
  EXPECT_EQ(Form1->Lb_DstTime->Caption(), "");
  EXPECT_EQ(Form1->Ky_Sec->Text(), "00");
  EXPECT_EQ(Form1->Ky_Milli->Text(), "000");
  EXPECT_EQ(Form1->Ky_Sec->MaxLength(), 3);
  EXPECT_EQ(Form1->Ky_Milli->MaxLength(), 4);
  EXPECT_FALSE(Form1->GoBtn->Enabled());
  EXPECT_EQ(Focused(), Form1->Ky_Sec);
  EXPECT_EQ(SjisToUtf8(Form1->Caption()), "システム時刻設定");
  EXPECT_EQ(Form1->ClientWidth(), 326);
  EXPECT_EQ(Form1->ClientHeight(), 236);
}

TEST_F(MainForm, ChangesBeforeShowDoNothing) {
  Application->CreateForm(Form1);
  // Both fields hold 0, yet the button keeps the state FormCreate gave it.
  EXPECT_TRUE(Form1->GoBtn->Enabled());
  Type(Form1->Ky_Sec, "5");
  Type(Form1->Ky_Sec, "0");
  EXPECT_TRUE(Form1->GoBtn->Enabled());
  EXPECT_EQ(Services.Readings, 0);
}

TEST_F(MainForm, ButtonFollowsTheFields) {
  Start();
  struct Case {
    const char* Sec;
    const char* Milli;
    bool Enabled;
  } Cases[] = {
      {"5", "000", true}, {"", "000", false},  {"0", "0", false},     {"0", "-1", true},
      {"-", "7", true},   {"-1", "", true},    {"1-2", "000", false}, {"0.4", "0", false},
      {"0.6", "0", true}, {"00", "-0", false},
  };
  for (const auto& C : Cases) {
    Type(Form1->Ky_Milli, C.Milli);
    Type(Form1->Ky_Sec, C.Sec);
    EXPECT_EQ(Form1->GoBtn->Enabled(), C.Enabled) << C.Sec << " / " << C.Milli;
  }
}

TEST_F(MainForm, FocusKeysMoveThroughTheTabStops) {
  Start();
  auto Find = [](const char* Name) -> TWinControl* {
    std::string N = Name;
    if (N == "Ky_Sec") return Form1->Ky_Sec;
    if (N == "Ky_Milli") return Form1->Ky_Milli;
    return Form1->GoBtn;
  };
  const struct {
    bool Enabled;
    const char* From;
    Word Key;
    TShiftState Shift;
    const char* To;
  } Cases[] = {
      {false, "Ky_Sec", VK_UP, {}, "Ky_Milli"},       {true, "Ky_Sec", VK_UP, {}, "GoBtn"},
      {false, "Ky_Sec", VK_DOWN, {}, "Ky_Milli"},     {true, "Ky_Sec", VK_RETURN, {}, "Ky_Milli"},
      {true, "Ky_Milli", VK_DOWN, {}, "GoBtn"},       {false, "Ky_Milli", VK_DOWN, {}, "Ky_Sec"},
      {true, "Ky_Milli", VK_RETURN, {}, "GoBtn"},     {false, "Ky_Milli", VK_RETURN, {}, "Ky_Sec"},
      {true, "Ky_Milli", VK_UP, {}, "Ky_Sec"},        {true, "Ky_Sec", VK_UP, {ssShift}, "GoBtn"},
      {true, "Ky_Milli", VK_DOWN, {ssCtrl}, "GoBtn"}, {true, "Ky_Sec", VK_LEFT, {}, "Ky_Sec"},
      {true, "Ky_Milli", VK_HOME, {}, "Ky_Milli"},    {true, "Ky_Sec", VK_DELETE, {}, "Ky_Sec"},
  };
  for (const auto& C : Cases) {
    // The button's state comes from the fields, as it does for the user.
    Type(Form1->Ky_Milli, C.Enabled ? "1" : "0");
    Type(Form1->Ky_Sec, "0");
    TWinControl* From = Find(C.From);
    From->SetFocus();
    ASSERT_EQ(Focused(), From);
    Press(From, C.Key, C.Shift, C.Key == VK_RETURN ? '\r' : 0);
    EXPECT_EQ(Focused(), Find(C.To)) << C.From << " key " << C.Key << " enabled " << C.Enabled;
  }
  // Enter never presses the button, and its character is dropped by the field it was typed in.
  EXPECT_EQ(Services.Readings, 0);
  EXPECT_EQ(Form1->Lb_OrgTime->Caption(), "");
}

TEST_F(MainForm, LeavingAFieldNormalisesItsText) {
  Start();
  Type(Form1->Ky_Sec, "5");
  Press(Form1->Ky_Sec, VK_DOWN);
  EXPECT_EQ(Focused(), Form1->Ky_Milli);
  EXPECT_EQ(Form1->Ky_Sec->Text(), "05");
}

TEST_F(MainForm, WithoutRightsWarnsDisablesAndCloses) {
  Services.Admin = false;
  Start();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(SjisToUtf8(Boxes[0].Text), "管理者として実行してください。");
  EXPECT_EQ(Boxes[0].Type, mtWarning);
  EXPECT_EQ(Boxes[0].Buttons, 1u << mbOK);
  // The banner and the disabled button are in place while the box is up.
  EXPECT_FALSE(Boxes[0].ButtonEnabled);
  EXPECT_TRUE(Boxes[0].BannerVisible);
  EXPECT_EQ(SjisToUtf8(Form1->MsgPnl->Caption()), "管理者として実行してください");
  // The posted close has run: the program ends without the button ever being enabled.
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(Form1->GoBtn->Enabled());
  EXPECT_TRUE(Services.Set.empty());
}

// The whole program's run as both entry points start it: a start refused for want of the right
// ends with status 1, a window that opened and closed with 0.
TEST_F(MainForm, TheProgramEndsWithStatusOneOnlyWhenItRefusedToStart) {
  for (const bool Admin : {true, false}) {
    Services.Admin = Admin;
    Boxes.clear();
    // A window that opened stays until the loop takes up a close.
    if (Admin) Application->Post([] { Form1->Close(); });
    EXPECT_EQ(app::RunProgram(Backend, Services), Admin ? 0 : 1) << "admin " << Admin;
    EXPECT_EQ(Boxes.size(), Admin ? 0u : 1u) << "admin " << Admin;
    app::InstallServices(&Services); // RunProgram took its services back
  }
}

// The platform's cause goes on the line after the warning's own; without one the box is as ever.
TEST_F(MainForm, TheWarningNamesThePlatformsCauseOnItsSecondLine) {
  const struct {
    const char* Cause;
    const char* Text;
  } Cases[] = {
      {"", "管理者として実行してください。"},
      {"polkit が許可していません。管理者に求めてください。",
       "管理者として実行してください。\npolkit が許可していません。管理者に求めてください。"},
  };
  for (const auto& C : Cases) {
    Services.Admin = false;
    Services.NoRightCause = Utf8ToSjis(C.Cause);
    Boxes.clear();
    Start();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(SjisToUtf8(Boxes[0].Text), C.Text);
    Application->DestroyForms();
  }
}

TEST_F(MainForm, WithoutRightsChangesNeverEnableTheButton) {
  Services.Admin = false;
  Start();
  Type(Form1->Ky_Sec, "5");
  EXPECT_FALSE(Form1->GoBtn->Enabled());
}

TEST_F(MainForm, SetClickShowsBothTimesAndSetsTheShiftedClock) {
  Services.Settings = {'.', '.'};
  Start();
  Type(Form1->Ky_Sec, "1");
  Type(Form1->Ky_Milli, "-250");
  ASSERT_TRUE(Form1->GoBtn->Enabled());
  Form1->GoBtn->Click();
  EXPECT_EQ(Form1->Lb_OrgTime->Caption(), "2024.12.31 23.59.59.500");
  EXPECT_EQ(Form1->Lb_DstTime->Caption(), "2025.01.01 00.00.00.250");
  ASSERT_EQ(Services.Set.size(), 1u);
  EXPECT_EQ(records::Members(Services.Set[0]),
            records::Members(records::Record(2025, 1, 1, 0, 0, 0, 250)));
  // The fields and the button are untouched; a second click shifts again from a new reading.
  EXPECT_EQ(Form1->Ky_Sec->Text(), "1");
  EXPECT_TRUE(Form1->GoBtn->Enabled());
  Form1->GoBtn->Click();
  EXPECT_EQ(Services.Readings, 2);
  EXPECT_EQ(Services.Set.size(), 2u);
}

TEST_F(MainForm, ARefusedChangeIsReportedAndTheWindowKeepsItsState) {
  Services.Refuse = true;
  Start();
  Type(Form1->Ky_Sec, "1");
  Type(Form1->Ky_Milli, "-250");
  // As the window system delivers it, inside its error boundary.
  Application->Guarded(Form1->GoBtn, [] { Form1->GoBtn->NativeClick(); });
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(SjisToUtf8(Errors[0]), "時刻を変更できませんでした。\nrefused by the test");
  EXPECT_EQ(Services.Offsets, std::vector<std::int64_t>{750});
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(Form1->Lb_OrgTime->Caption(), "2024/12/31 23:59:59:500");
  EXPECT_EQ(Form1->Lb_DstTime->Caption(), "2025/01/01 00:00:00:250");
  EXPECT_EQ(Form1->Ky_Sec->Text(), "1");
  EXPECT_EQ(Form1->Ky_Milli->Text(), "-250");
  EXPECT_TRUE(Form1->GoBtn->Enabled());
}

TEST_F(MainForm, AnOverflowingFieldIsReportedAndTheWindowStays) {
  Start();
  Type(Form1->Ky_Sec, "5");
  ASSERT_TRUE(Form1->GoBtn->Enabled());
  // 400 digits: beyond the double range, only a paste can bring them.
  Clipboard().SetAsText(std::string(400, '9'));
  FakeBackend::Of(*Form1->Ky_Sec)->Send(WM_PASTE);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_EQ(SjisToUtf8(Errors[0]), "浮動小数点数のオーバーフロー");
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(Form1->GoBtn->Enabled());
}

} // namespace
