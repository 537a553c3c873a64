#include "forms/win32/win32_backend.h"
#include "input_driver.h"
#include "win32_input.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>
// imm.h needs windows.h before it.
#include <imm.h>

namespace {

using win32_input::WindowOf;

// Posted window messages under Wine: keys through the message loop's TranslateMessage, mouse
// buttons to the control's window.
class Win32InputDriver : public InputDriver {
public:
  bool WaitActive(TForm& Form) override {
    const HWND Window = WindowOf(Form);
    if (!Window) return false;
    SetForegroundWindow(Window);
    Process();
    return GetActiveWindow() == Window && GetFocus() != nullptr;
  }

  void Process() override { win32_input::Pump(); }

  void PressKey(Word VirtualKey, TShiftState Shift) override {
    win32_input::PressKey(VirtualKey, Shift);
  }

  // Characters beyond ASCII arrive as the WM_CHAR that a keyboard layout having them makes.
  void TypeText(const std::string& Text) override {
    std::wstring Wide(Text.size(), L'\0');
    Wide.resize(MultiByteToWideChar(CP_UTF8, 0, Text.data(), int(Text.size()), Wide.data(),
                                    int(Wide.size())));
    for (const wchar_t C : Wide) {
      if (C < 0x80) {
        win32_input::Type(std::string(1, char(C)));
        continue;
      }
      PostMessageW(GetFocus(), WM_CHAR, C, 1);
      Process();
    }
  }

  void Click(TWinControl& Control) override { win32_input::Click(WindowOf(Control)); }

  void Drag(TWinControl& Control, double From, double To) override {
    win32_input::Drag(WindowOf(Control), From, To);
  }

  // The edit's context menu pastes by sending its window WM_PASTE.
  void ContextMenuPaste(TWinControl& Edit) override {
    SendMessageW(WindowOf(Edit), WM_PASTE, 0, 0);
    Process();
  }

  // A Win32 edit is no drop target: a drop onto it is refused by the system.
  bool Drop(TWinControl&, const std::string&) override { return false; }

  // Windows has no primary selection.
  bool MiddleClickPaste(TWinControl&, const std::string&) override { return false; }

  // What an input method does when the user finishes a composition: the result string in the
  // window's input context, then the composition messages and one WM_IME_CHAR per character.
  void CommitComposition(const std::string& Utf8) override {
    const HWND Window = GetFocus();
    std::wstring Text(
        std::size_t(MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), int(Utf8.size()), nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), int(Utf8.size()), Text.data(), int(Text.size()));
    if (HIMC Context = ImmGetContext(Window)) {
      ImmSetCompositionStringW(Context, SCS_SETSTR, Text.data(),
                               DWORD(Text.size() * sizeof(wchar_t)), nullptr, 0);
      ImmNotifyIME(Context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
      ImmReleaseContext(Window, Context);
    }
    SendMessageW(Window, WM_IME_STARTCOMPOSITION, 0, 0);
    SendMessageW(Window, WM_IME_COMPOSITION, Text.empty() ? 0 : Text[0],
                 GCS_RESULTSTR | GCS_RESULTREADSTR);
    SendMessageW(Window, WM_IME_ENDCOMPOSITION, 0, 0);
    for (const wchar_t C : Text) PostMessageW(Window, WM_IME_CHAR, C, 1);
    Process();
  }

  void AnswerNextMessageBox(std::string* Text) override {
    BoxText = Text;
    SetTimer(nullptr, 0, 10, &AnswerBox);
  }

private:
  static inline std::string* BoxText = nullptr;

  // Runs in the box's own message loop; looks again until the box is up.
  static void CALLBACK AnswerBox(HWND, UINT, UINT_PTR Timer, DWORD) {
    const HWND Box = win32_input::OpenMessageBox();
    if (!Box) return;
    KillTimer(nullptr, Timer);
    wchar_t Text[512] = {};
    GetDlgItemTextW(Box, 0xFFFF, Text, 512); // the box's text
    const int Size = WideCharToMultiByte(CP_UTF8, 0, Text, -1, nullptr, 0, nullptr, nullptr);
    std::string Utf8(std::size_t(Size > 0 ? Size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text, -1, Utf8.data(), Size, nullptr, nullptr);
    if (BoxText) *BoxText = Utf8;
    const HWND Focus = GetFocus();
    PostMessageW(Focus, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(Focus, WM_KEYUP, VK_RETURN, LPARAM(0xC0000001));
  }
};

// The window system lives as long as the test program.
class Win32Environment : public testing::Environment {
public:
  void SetUp() override {
    FBackend = std::make_unique<forms::win32::TWin32Backend>();
    forms::InstallBackend(FBackend.get());
  }
  void TearDown() override {
    forms::InstallBackend(nullptr);
    FBackend.reset();
  }

private:
  std::unique_ptr<forms::win32::TWin32Backend> FBackend;
};

const auto* const Environment = testing::AddGlobalTestEnvironment(new Win32Environment);

} // namespace

std::unique_ptr<InputDriver> CreateInputDriver() { return std::make_unique<Win32InputDriver>(); }
