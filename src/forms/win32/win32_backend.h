#pragma once

#include "forms/native.h"

#include <deque>
#include <functional>
#include <windows.h>

namespace forms::win32 {

// The form library on plain Win32 (Unicode): real native windows, the thread's message loop,
// the clipboard, MessageBeep and MessageBoxW.
class TWin32Backend final : public TBackend {
public:
  TWin32Backend();
  ~TWin32Backend() override;
  TWin32Backend(const TWin32Backend&) = delete;
  TWin32Backend& operator=(const TWin32Backend&) = delete;

  std::unique_ptr<TNativeWindow> CreateNativeWindow(TWinControl& Control,
                                                    const TCreateParams& Params) override;
  void RunLoop() override;
  void QuitLoop() override;
  void ProcessMessages() override;
  void Post(std::function<void()> Task) override;

  bool ClipboardHasText() override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& Text) override;
  void ClearClipboard() override;

  void Beep(unsigned Type) override;
  TModalResult ShowMessageBox(const std::string& Text, const std::string& Caption, TMsgDlgType Type,
                              TMsgDlgButtons Buttons) override;

  // Runs when a form hears WM_SETTINGCHANGE, for instance to read the user's regional settings
  // again. Its errors go to the error report.
  std::function<void()> OnSettingChange;

private:
  static LRESULT CALLBACK PostWindowProc(HWND Handle, UINT Msg, WPARAM WParam, LPARAM LParam);
  void Dispatch(MSG& Message);
  void RunPostedTask();
  bool OpenClipboardRetrying();

  HWND FPostWindow = nullptr; // receives our posted tasks and owns the clipboard
  std::deque<std::function<void()>> FTasks;
  bool FQuit = false;
};

} // namespace forms::win32
