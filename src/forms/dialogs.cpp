#include "forms/dialogs.h"

#include "forms/native.h"
#include "rtl/text.h"

#include <cstdio>
#include <utility>

namespace {
forms::TMessageDlgHook DlgHook;
forms::TMessageBeepHook BeepHook;
} // namespace

std::string MessageDlgCaption(TMsgDlgType DlgType) {
  switch (DlgType) {
  case mtWarning: return Sjis(u8"警告");
  case mtError: return Sjis(u8"エラー");
  case mtInformation: return Sjis(u8"情報");
  case mtConfirmation: return Sjis(u8"確認");
  case mtCustom: break;
  }
  return {};
}

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int /*HelpCtx*/) {
  if (DlgHook) return DlgHook(Msg, DlgType, Buttons);
  if (auto* Backend = forms::CurrentBackend())
    return Backend->ShowMessageBox(Msg, MessageDlgCaption(DlgType), DlgType, Buttons);
  std::fprintf(stderr, "%s: %s\n", SjisToUtf8(MessageDlgCaption(DlgType)).c_str(),
               SjisToUtf8(Msg).c_str());
  return mrOk;
}

namespace forms {

void MessageBeep(unsigned Type) {
  if (BeepHook)
    BeepHook(Type);
  else if (auto* Backend = CurrentBackend())
    Backend->Beep(Type);
}

TMessageDlgHook SetMessageDlgHook(TMessageDlgHook Hook) { return std::exchange(DlgHook, Hook); }

TMessageBeepHook SetMessageBeepHook(TMessageBeepHook Hook) { return std::exchange(BeepHook, Hook); }

} // namespace forms
