#pragma once

#include "forms/types.h"

#include <string>

// The standard message box: caption by type ("警告", "エラー", "情報", "確認"), its icon, Msg
// (Shift-JIS) and the buttons; modal, centred on the screen. Returns the button pressed.
TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                        int HelpCtx = 0);

// The box's caption for a type, Shift-JIS.
std::string MessageDlgCaption(TMsgDlgType DlgType);

namespace forms {

// The default system sound (MB_OK is 0). Named apart from the Windows function of the same name.
void MessageBeep(unsigned Type);

} // namespace forms
