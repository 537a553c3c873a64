/*
 * Builds Form1 on the recording backend and keeps what it does for the tests to read. The
 * constructor sets the error, beep and message box hooks before it creates the form, and wraps the
 * field and button events after, so events raised during creation go unrecorded. Tests then call
 * Show or ShowReady and drive the window.
 */
#include "form1_fixture.h"

#include "app/app_context.h"
#include "rtl/text.h"
#include "support/key_names.h"

#include <utility>

Form1Fixture::Form1Fixture()
    : FScope(Services, [this](TObject* Sender, const std::exception& E) {
        Events.push_back("error " + Name(Sender) + " " + E.what());
        Errors.push_back(SjisToUtf8(E.what()));
      }) {
  FBackend.OnBeep = [this](unsigned) { ++Beeps; };
  FBackend.OnMessageBox = [this](const std::string& Text, TMsgDlgType) {
    Events.push_back("dialog " + Text);
    Boxes.push_back(SjisToUtf8(Text) + (Button->Enabled() ? " button" : "") +
                    (Form->MsgPnl->Visible() ? " banner" : ""));
  };
  app::ReadFormatSettings();
  Application->CreateForm(Form1);
  Form = Form1;
  Frame = Form1->GroupBox1;
  Sec = Form1->Ky_Sec;
  Milli = Form1->Ky_Milli;
  Button = Form1->GoBtn;

  for (TVaIEdit* Field : {Sec, Milli}) {
    // The capture copies the form's handler before the assignment replaces it; reading
    // Field->OnChange inside the body would make the wrapper call itself.
    Field->OnChange = [this, Handler = Field->OnChange](TObject* Sender) {
      Events.push_back("change " + Name(Sender) + " " + static_cast<TVaIEdit*>(Sender)->Text());
      Handler(Sender);
    };
    Field->OnKeyPress = [this, Handler = Field->OnKeyPress](TObject* Sender, char& Key) {
      Events.push_back("press " + Name(Sender) + " " + CharName(Key));
      Handler(Sender, Key);
    };
  }
  Button->OnClick = [this, Handler = Button->OnClick](TObject* Sender) {
    ++Clicks;
    Handler(Sender);
  };
}

Form1Fixture::~Form1Fixture() { Clipboard().Clear(); }

void Form1Fixture::Show() {
  Form->Show();
  Driver->Process();
}

void Form1Fixture::ShowReady() {
  Form->Show();
  // A failed assertion returns from this function only, so the caller still goes on.
  ASSERT_TRUE(Driver->WaitActive(*Form));
  Driver->Process();
}

std::vector<std::string> Form1Fixture::TakeEvents() { return std::exchange(Events, {}); }

std::string Form1Fixture::Name(TObject* Sender) const {
  if (Sender == Sec) return "sec";
  if (Sender == Milli) return "milli";
  if (Sender == Button) return "button";
  return "?";
}
