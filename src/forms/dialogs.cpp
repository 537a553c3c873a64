/*
 * Words a message box and shows it through the installed backend or, when there is none, prints
 * caption and text to stderr as UTF-8.
 */
#include "forms/dialogs.h"

#include "forms/native.h"
#include "rtl/text.h"

#include <cstdio>

std::string MessageDlgCaption(TMsgDlgType DlgType) {
  switch (DlgType) {
  case mtWarning: return Sjis(u8"警告");
  case mtError: return Sjis(u8"エラー");
  case mtInformation: return Sjis(u8"情報");
  case mtConfirmation: return Sjis(u8"確認");
  case mtCustom: break;
  }
  // mtCustom ends up here with an empty caption.
  return {};
}

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int /*HelpCtx*/) {
  if (auto* Backend = forms::CurrentBackend())
    return Backend->ShowMessageBox(Msg, MessageDlgCaption(DlgType), DlgType, Buttons);
  std::fprintf(stderr, "%s: %s\n", SjisToUtf8(MessageDlgCaption(DlgType)).c_str(),
               SjisToUtf8(Msg).c_str());
  // Nobody can press a button here, so the answer is mrOk even when Buttons does not offer OK.
  return mrOk;
}

namespace forms {

void MessageBeep(unsigned Type) {
  if (auto* Backend = CurrentBackend()) Backend->Beep(Type);
}

} // namespace forms
