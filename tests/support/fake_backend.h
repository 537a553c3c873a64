#pragma once

#include "forms/controls.h"
#include "forms/forms.h"
#include "forms/native.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A window system in memory: it records what the core asks of it and answers as a native one
// would, so that tests can observe the windowed paths of the form library without a display.
// Like a real one it guards each of its calls into the core: errors go to the error report.
class FakeBackend;

class FakeWindow : public forms::TNativeWindow {
public:
  FakeWindow(FakeBackend& Owner, TWinControl& Control, const forms::TCreateParams& Params);
  ~FakeWindow() override;

  std::string Text() const override { return FText; }
  void SetText(const std::string& Text) override {
    FText = Text;
    Application->Guarded(&Control, [this] { Control.NativeChange(); });
  }
  void SetBounds(const TRect& Bounds) override { this->Bounds = Bounds; }
  TRect ClientRect() const override;
  void SetVisible(bool Value) override { Visible = Value; }
  void SetEnabled(bool Value) override { Enabled = Value; }
  void SetFont(const TFont& Value) override { Font = Value; }
  void SetFocus() override;
  int TextHeight(const TFont& Font, const std::string& Text) override;
  // Ten pixels a byte: enough to see a size follow a text.
  int TextWidth(const TFont&, const std::string& Text) override {
    return 10 * static_cast<int>(Text.size());
  }
  void DefaultHandler(TMessage& Message) override { Defaulted.push_back(Message.Msg); }
  void SetMaxLength(int Value) override { MaxLength = Value; }
  void SetReadOnly(bool Value) override { ReadOnly = Value; }
  void GetSelection(int& Start, int& End) const override {
    Start = SelStart;
    End = SelEnd;
  }
  void SetSelection(int Start, int End) override {
    SelStart = Start;
    SelEnd = End < 0 ? static_cast<int>(FText.size()) : End;
  }
  void SetFormatRect(const TRect& Rect) override { FormatRects.push_back(Rect); }
  void SetAccessibleName(const std::string& Name) override { AccessibleNames.push_back(Name); }

  // A message from the window system to the control, inside its error boundary.
  void Send(unsigned Msg, std::intptr_t LParam = 0) {
    TMessage Message{Msg, 0, LParam, 0};
    Application->Guarded(&Control, [&] { Control.NativeMessage(Message); });
  }

  FakeBackend& Owner;
  TWinControl& Control;
  forms::TCreateParams Params;
  TRect Bounds;
  std::optional<TRect> Client; // overrides the client area taken from Bounds
  bool Visible = false;
  bool Enabled = true;
  TFont Font;
  int MaxLength = -1;
  bool ReadOnly = false;
  int SelStart = 0;
  int SelEnd = 0;
  std::vector<unsigned> Defaulted;
  std::vector<TRect> FormatRects;
  std::vector<std::string> AccessibleNames; // every name set, in order
  int Serial = 0;                           // 1 for the first window made, and so on

private:
  std::string FText;
};

class FakeBackend : public forms::TBackend {
public:
  FakeBackend() { forms::InstallBackend(this); }
  ~FakeBackend() override { forms::InstallBackend(nullptr); }

  std::unique_ptr<forms::TNativeWindow> CreateNativeWindow(TWinControl& Control,
                                                           const forms::TCreateParams& P) override {
    ++Created;
    return std::make_unique<FakeWindow>(*this, Control, P);
  }
  void RunLoop() override {
    Quit = false;
    while (!Quit && !Posted.empty()) ProcessOne();
  }
  void QuitLoop() override { Quit = true; }
  void ProcessMessages() override {
    while (!Posted.empty()) ProcessOne();
  }
  void Post(std::function<void()> Task) override { Posted.push_back(std::move(Task)); }
  bool ClipboardHasText() override { return ClipText.has_value(); }
  std::string ClipboardText() override { return ClipText.value_or(""); }
  void SetClipboardText(const std::string& Text) override { ClipText = Text; }
  void ClearClipboard() override { ClipText.reset(); }
  void Beep(unsigned Type) override { Beeps.push_back(Type); }
  TModalResult ShowMessageBox(const std::string& Text, const std::string& Caption, TMsgDlgType Type,
                              TMsgDlgButtons Buttons) override {
    Boxes.push_back(Caption + "|" + Text);
    if (OnMessageBox) OnMessageBox(Text, Type, Buttons);
    return Answer;
  }

  // The window of a control, if it has one.
  static FakeWindow* Of(TWinControl& Control) {
    return Control.HandleAllocated() ? static_cast<FakeWindow*>(Control.Handle()) : nullptr;
  }

  int Created = 0;
  int Destroyed = 0;
  int TextHeightValue = 21;
  int Measurements = 0;
  FakeWindow* Focus = nullptr;
  std::optional<std::string> ClipText;
  std::vector<unsigned> Beeps;
  std::vector<std::string> Boxes; // "caption|text"
  // Sees each box while it is up; every box is answered with Answer.
  std::function<void(const std::string& Text, TMsgDlgType, TMsgDlgButtons)> OnMessageBox;
  TModalResult Answer = mrOk;
  std::deque<std::function<void()>> Posted;
  bool Quit = false;

private:
  void ProcessOne() {
    auto Task = std::move(Posted.front());
    Posted.pop_front();
    Application->Guarded(Application, Task);
  }
};

inline FakeWindow::FakeWindow(FakeBackend& Owner, TWinControl& Control,
                              const forms::TCreateParams& Params)
    : Owner(Owner), Control(Control),
      Params(Params), Bounds{Params.X, Params.Y, Params.X + Params.Width, Params.Y + Params.Height},
      Serial(Owner.Created), FText(Params.Caption) {}

inline FakeWindow::~FakeWindow() {
  ++Owner.Destroyed;
  if (Owner.Focus == this) Owner.Focus = nullptr;
}

inline TRect FakeWindow::ClientRect() const {
  if (Client) return *Client;
  return {0, 0, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top};
}

// As Windows: WM_KILLFOCUS to the old window while the new one already holds the focus, then
// WM_SETFOCUS unless the old one took the focus back.
inline void FakeWindow::SetFocus() {
  if (Owner.Focus == this) return;
  FakeWindow* Previous = Owner.Focus;
  Owner.Focus = this;
  if (Previous) Previous->Send(WM_KILLFOCUS);
  if (Owner.Focus != this) return;
  Send(WM_SETFOCUS);
}

inline int FakeWindow::TextHeight(const TFont&, const std::string&) {
  ++Owner.Measurements;
  return Owner.TextHeightValue;
}
