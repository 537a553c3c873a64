#pragma once

#include "forms/native.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

// A real window system with its sound and its message boxes handed to the test instead, so that
// nothing modal can block a test; everything else goes on to the real one. Installed for its
// lifetime; then the backend installed before it is back.
class RecordingBackend : public forms::TBackend {
public:
  explicit RecordingBackend(forms::TBackend& Real)
      : FReal(Real), FPrevious(forms::CurrentBackend()) {
    forms::InstallBackend(this);
  }
  ~RecordingBackend() override { forms::InstallBackend(FPrevious); }
  RecordingBackend(const RecordingBackend&) = delete;
  RecordingBackend& operator=(const RecordingBackend&) = delete;

  // Instead of the sound, and instead of the box, which is answered with OK.
  std::function<void(unsigned Type)> OnBeep;
  std::function<void(const std::string& Text, TMsgDlgType Type)> OnMessageBox;
  // The real boxes instead, for a test that answers them as the user would.
  bool RealBoxes = false;

  std::unique_ptr<forms::TNativeWindow> CreateNativeWindow(TWinControl& Control,
                                                           const forms::TCreateParams& P) override {
    return FReal.CreateNativeWindow(Control, P);
  }
  void RunLoop() override { FReal.RunLoop(); }
  void QuitLoop() override { FReal.QuitLoop(); }
  void ProcessMessages() override { FReal.ProcessMessages(); }
  void Post(std::function<void()> Task) override { FReal.Post(std::move(Task)); }
  bool ClipboardHasText() override { return FReal.ClipboardHasText(); }
  std::string ClipboardText() override { return FReal.ClipboardText(); }
  void SetClipboardText(const std::string& Text) override { FReal.SetClipboardText(Text); }
  void ClearClipboard() override { FReal.ClearClipboard(); }
  void Beep(unsigned Type) override {
    if (OnBeep) OnBeep(Type);
  }
  TModalResult ShowMessageBox(const std::string& Text, const std::string& Caption, TMsgDlgType Type,
                              TMsgDlgButtons Buttons) override {
    if (RealBoxes) return FReal.ShowMessageBox(Text, Caption, Type, Buttons);
    if (OnMessageBox) OnMessageBox(Text, Type);
    return mrOk;
  }

private:
  forms::TBackend& FReal;
  forms::TBackend* FPrevious;
};
