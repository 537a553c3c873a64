#include "app/main_form.h"

#include "app/app_context.h"
#include "app/clock_shift.h"
#include "forms/dialogs.h"
#include "rtl/text.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) { ApplyFormDescription(); }

void TForm1::FormCreate(TObject* /*Sender*/) {
  FIsAdmin = false;
  GoBtn->SetEnabled(true);
  MsgPnl->SetVisible(false);
  Lb_OrgTime->SetCaption("");
  Lb_DstTime->SetCaption("");
}

void TForm1::FormShow(TObject* /*Sender*/) {
  if (app::Services().IsUserAnAdmin()) {
    FIsAdmin = true;
    Ky_SecChange(Ky_Milli);
    return;
  }
  GoBtn->SetEnabled(false);
  MsgPnl->SetVisible(true);
  // The platform's cause, where it has one, follows on the second line.
  std::string Text = Sjis(u8"管理者として実行してください。");
  const std::string Cause = app::Services().NoClockRightCause();
  if (!Cause.empty()) Text += "\n" + Cause;
  MessageDlg(Text, mtWarning, 1u << mbOK);
  PostMsg(WM_CLOSE);
}

void TForm1::Ky_SecChange(TObject* /*Sender*/) {
  // Runs while the description is applied too, before Ky_Sec and GoBtn exist.
  if (!FIsAdmin) return;
  bool Enable = Ky_Milli->GetSuji() != 0;
  if (!Enable) Enable = Ky_Sec->GetSuji() != 0;
  GoBtn->SetEnabled(Enable);
}

void TForm1::Ky_SecKeyDown(TObject* /*Sender*/, Word& Key, TShiftState Shift) {
  // The key is not consumed: it goes on to the field, whose filter drops the Enter character.
  switch (Key) {
  case VK_UP: Perform(WM_NEXTDLGCTL, 1, 0); break;
  case VK_DOWN:
  case VK_RETURN: Perform(WM_NEXTDLGCTL, 0, 0); break;
  default:
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
    break;
  }
}

void TForm1::Ky_SecKeyPress(TObject* /*Sender*/, char& /*Key*/) {}

void TForm1::GoBtnClick(TObject* /*Sender*/) {
  app::ShiftClock(app::Services(),
                  {[this] { return Ky_Milli->GetSuji(); }, [this] { return Ky_Sec->GetSuji(); },
                   [this](const std::string& Text) { Lb_OrgTime->SetCaption(Text); },
                   [this](const std::string& Text) { Lb_DstTime->SetCaption(Text); }},
                  app::FormatSettings());
}
