// The stored description of Form1: its settings, its controls in creation order with their
// settings in stored order, and the binding of the handlers. Texts are the system's own.
#include "app/main_form.h"
#include "app/main_form_layout.h"
#include "rtl/text.h"

namespace {

// Converted on the first call and kept, so the returned reference stays valid for later callers.
const std::string& Gothic() {
  static const std::string Name = Sjis(u8"ＭＳ ゴシック");
  return Name;
}

const std::string& PGothic() {
  static const std::string Name = Sjis(u8"ＭＳ Ｐゴシック");
  return Name;
}

// The form goes to each constructor, while Parent may be another control, as GroupBox1 is for the
// fields. Parent must therefore already be created when it is passed.
template <class T>
T* Create(TForm1& Form, TWinControl* Parent, const char* Name, const TPlace& Place) {
  auto* Control = new T(&Form);
  Control->SetName(Name);
  Control->SetParent(Parent);
  Control->SetBounds(Place.Left, Place.Top, Place.Width, Place.Height);
  return Control;
}

} // namespace

// Called from the constructor, so FIsAdmin still has its initial false throughout.
void TForm1::ApplyFormDescription() {
  using namespace main_form_layout;
  SetName("Form1");
  SetLeft(248);
  SetTop(125);
  SetBorderStyle(bsDialog);
  SetCaption(Sjis(u8"システム時刻設定"));
  SetClientHeight(kClientHeight);
  SetClientWidth(kClientWidth);
  SetColor(clBtnFace);
  Font().SetCharset(SHIFTJIS_CHARSET);
  Font().SetColor(clWindowText);
  Font().SetHeight(-21);
  Font().SetName(Gothic());
  Font().SetStyle(0);
  SetIcon("MAINICON");
  SetPosition(poScreenCenter);
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };

  Lb_OrgTime = Create<TLabel>(*this, this, "Lb_OrgTime", kOrgTime);
  // A placeholder: FormCreate empties both time labels, and a Set click fills them.
  Lb_OrgTime->SetCaption("Lb_OrgTime");
  Lb_OrgTime->SetAccessibleLabel(Sjis(u8"設定前の時刻"));

  Lb_DstTime = Create<TLabel>(*this, this, "Lb_DstTime", kDstTime);
  Lb_DstTime->SetCaption("Lb_DstTime");
  Lb_DstTime->SetAccessibleLabel(Sjis(u8"設定後の時刻"));

  MsgPnl = Create<TPanel>(*this, this, "MsgPnl", kBanner);
  // FormCreate hides this banner; FormShow brings it back only when the right to set the clock is
  // missing.
  MsgPnl->SetAlign(alTop);
  MsgPnl->SetBevelOuter(bvNone);
  MsgPnl->SetCaption(Sjis(u8"管理者として実行してください"));
  MsgPnl->Font().SetCharset(SHIFTJIS_CHARSET);
  MsgPnl->Font().SetColor(clRed);
  MsgPnl->Font().SetHeight(-21);
  MsgPnl->Font().SetName(PGothic());
  MsgPnl->Font().SetStyle(fsBold);
  MsgPnl->SetParentFont(false);
  MsgPnl->SetTabOrder(1);

  GroupBox1 = Create<TGroupBox>(*this, this, "GroupBox1", kFrame);
  GroupBox1->SetCaption(Sjis(u8" 現在時刻へ加算(－指定可) "));
  GroupBox1->SetTabOrder(0);

  Label2 = Create<TLabel>(*this, GroupBox1, "Label2", kMilliCaption);
  Label2->SetCaption(Sjis(u8"ミリ秒"));

  // Handlers are bound before Mask: assigning it re-formats the value and fires OnChange.
  auto Field = [this](const char* Name, const TPlace& Place, int MaxLength, int TabOrder,
                      const char* Mask) {
    auto* Edit = Create<TVaIEdit>(*this, GroupBox1, Name, Place);
    Edit->SetImeMode(imClose);
    Edit->SetMaxLength(MaxLength);
    Edit->SetTabOrder(TabOrder);
    // Both fields share the handlers, since the Set button depends on the two values together.
    Edit->OnChange = [this](TObject* Sender) { Ky_SecChange(Sender); };
    Edit->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
      Ky_SecKeyDown(Sender, Key, Shift);
    };
    Edit->OnKeyPress = [this](TObject* Sender, char& Key) { Ky_SecKeyPress(Sender, Key); };
    // The change event fired here arrives before Field has returned, so for the first field even
    // Ky_Milli is still null. Ky_SecChange gets by because it tests FIsAdmin before it touches a
    // control.
    Edit->SetMask(Mask);
    Edit->SetCastMode(cmRound);
    return Edit;
  };
  // The length leaves room for the sign and the mask's digits: 4 for "-999" here, 3 for "-99" in
  // the seconds field.
  Ky_Milli = Field("Ky_Milli", kMilliField, 4, 1, "-999");

  Label1 = Create<TLabel>(*this, GroupBox1, "Label1", kSecCaption);
  Label1->SetCaption(Sjis(u8"　　秒"));

  // Created after the milliseconds but first in tab order: seconds 0, milliseconds 1, button 2.
  // Ky_SecKeyDown moves the focus with WM_NEXTDLGCTL, so Enter in the seconds leads to the
  // milliseconds and then to the button.
  Ky_Sec = Field("Ky_Sec", kSecField, 3, 0, "-99");

  GoBtn = Create<TButton>(*this, GroupBox1, "GoBtn", kSetButton);
  GoBtn->SetCaption(Sjis(u8"設定"));
  GoBtn->SetTabOrder(2);
  GoBtn->OnClick = [this](TObject* Sender) { GoBtnClick(Sender); };
}
