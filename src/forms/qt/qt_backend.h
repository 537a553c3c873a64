#pragma once

#include "forms/native.h"

#include <QApplication>
#include <memory>
#include <optional>
#include <string>

namespace forms::qt {

// The form library's window system on Qt 6 Widgets. Needs a QApplication; installs itself for
// its lifetime.
class TQtBackend : public TBackend {
public:
  TQtBackend();
  ~TQtBackend() override;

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
};

// The program's window system from start to end: font aliases, QApplication and backend.
// Without any display it says so in one line on stderr instead of letting Qt abort, and
// Connected() is false. The forms must be gone before it ends.
class TQtApplication {
public:
  TQtApplication(int& argc, char** argv);
  ~TQtApplication();

  bool Connected() const { return FBackend != nullptr; }
  TQtBackend& Backend() { return *FBackend; }
  // The program's exit status, once its forms and services are gone. On Wayland the process
  // ends here with it: Qt's own teardown of the connection can hang there.
  int Finish(int Status);

private:
  std::unique_ptr<QApplication> FApplication;
  std::unique_ptr<TQtBackend> FBackend;
};

} // namespace forms::qt
