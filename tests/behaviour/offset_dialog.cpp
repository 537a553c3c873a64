/*
 * Builds the dialog in the constructor, so a test body starts with the window shown and an empty
 * event list. Hooks and handlers append strings such as "change sec 5" to Events in the order
 * things happen, and TakeEvents hands them out. Since the hooks capture this, the destructor
 * destroys the form and delivers what is waiting first, and only then restores the previous hooks.
 */
#include "offset_dialog.h"

#include "rtl/text.h"

OffsetDialog::OffsetDialog() {
  FPreviousBeep = forms::SetMessageBeepHook([this](unsigned) { ++Beeps; });
  FPreviousDlg = forms::SetMessageDlgHook([this](const std::string& Msg, TMsgDlgType, unsigned) {
    Events.push_back("dialog " + Msg);
    return mrOk;
  });
  Application->OnException = [this](TObject* Sender, const std::exception& E) {
    Events.push_back("error " + Name(Sender) + " " + E.what());
  };

  Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(Sjis(u8"システム時刻設定"));
  Form->SetBorderStyle(bsDialog);
  Form->SetClientWidth(326);
  Form->SetClientHeight(236);
  Form->Font().SetName(Sjis(u8"ＭＳ ゴシック"));
  Form->Font().SetHeight(-21);

  Frame = new TGroupBox(Form.get());
  Frame->SetBounds(12, 40, 302, 124);
  Frame->SetParent(Form.get());

  auto Field = [this](int Top, int MaxLength, const char* Mask, int TabOrder) {
    auto* Edit = new TVaIEdit(Form.get());
    Edit->SetParent(Frame);
    Edit->SetBounds(129, Top, 57, 29);
    Edit->SetMaxLength(MaxLength);
    Edit->SetTabOrder(TabOrder);
    Edit->OnChange = [this](TObject* Sender) {
      Events.push_back("change " + Name(Sender) + " " + static_cast<TVaIEdit*>(Sender)->Text());
    };
    Edit->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
      // With 0 as the last argument the message moves the focus relative to the current control: 1
      // goes to the previous tab stop, 0 to the next.
      if (Key == VK_UP) Form->Perform(WM_NEXTDLGCTL, 1, 0);
      if (Key == VK_DOWN || Key == VK_RETURN) Form->Perform(WM_NEXTDLGCTL, 0, 0);
    };
    Edit->OnKeyPress = [this](TObject* Sender, char& Key) {
      Events.push_back("press " + Name(Sender) + " " + std::to_string(int(Key)));
    };
    Edit->SetMask(Mask);
    Edit->SetCastMode(cmRound);
    return Edit;
  };
  // Created first but second in the tab order: the focus starts in Sec, which has tab order 0.
  Milli = Field(75, 4, "-999", 1);
  Sec = Field(35, 3, "-99", 0);

  Button = new TButton(Form.get());
  Button->SetParent(Frame);
  Button->SetBounds(216, 89, 75, 25);
  Button->SetCaption(Sjis(u8"設定"));
  Button->OnClick = [this](TObject*) { ++Clicks; };

  Form->Show();
  // ASSERT_TRUE cannot be used in a constructor; after a failure here the test body still runs.
  EXPECT_TRUE(Driver->WaitActive(*Form));
  Driver->Process();
  // Setting up and showing the fields may already have raised events, which no test should see.
  Events.clear();
}

OffsetDialog::~OffsetDialog() {
  Form.reset();
  Driver->Process();
  Clipboard().Clear();
  Application->OnException = nullptr;
  forms::SetMessageDlgHook(FPreviousDlg);
  forms::SetMessageBeepHook(FPreviousBeep);
}

std::vector<std::string> OffsetDialog::TakeEvents() { return std::exchange(Events, {}); }

std::string OffsetDialog::Name(TObject* Sender) const {
  if (Sender == Sec) return "sec";
  if (Sender == Milli) return "milli";
  if (Sender == Button) return "button";
  return "?";
}
