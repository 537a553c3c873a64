#include "forms/win32/native_window.h"
#include "forms/win32/win32_backend.h"
#include "input_driver.h"
#include "win32_input.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

HWND WindowOf(TWinControl& Control) {
  auto* Window = static_cast<forms::win32::TWin32Window*>(Control.Handle());
  return Window ? Window->Handle() : nullptr;
}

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
