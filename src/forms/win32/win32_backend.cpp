/*
 * Joins the form library to the Win32 message queue, the clipboard and message boxes. A
 * message-only window made by the constructor carries the backend's own work: Post queues a
 * closure in FTasks and posts kRunTask, and the window procedure runs one closure for each such
 * message. RunLoop and ProcessMessages pass messages through Dispatch, which offers key-downs as
 * dialog keys before they are translated. The same window opens the clipboard, and guard objects
 * close it and free memory it did not take. Texts are Shift-JIS outside and wide towards Windows.
 */
#include "forms/win32/win32_backend.h"

#include "forms/forms.h"
#include "forms/win32/box_text_font.h"
#include "forms/win32/native_window.h"
#include "forms/win32/wide_text.h"

#include <cstring>

namespace forms::win32 {

namespace {

constexpr const wchar_t* kPostClass = L"ClockshiftPost";
constexpr UINT kRunTask = WM_APP + 2;

// Owns a global memory block until the clipboard takes it.
class TGlobalText {
public:
  // The size counts the terminator that CF_UNICODETEXT needs: "AB" takes 6 bytes. The block is
  // movable because SetClipboardData requires that.
  explicit TGlobalText(const std::wstring& Text)
      : FMemory(GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(wchar_t))) {
    if (!FMemory) return;
    void* Data = GlobalLock(FMemory);
    std::memcpy(Data, Text.c_str(), (Text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(FMemory);
  }
  ~TGlobalText() {
    if (FMemory) GlobalFree(FMemory);
  }
  TGlobalText(const TGlobalText&) = delete;
  TGlobalText& operator=(const TGlobalText&) = delete;

  HGLOBAL Handle() const { return FMemory; }
  void Release() { FMemory = nullptr; }

private:
  HGLOBAL FMemory;
};

// Closes the clipboard on every return path, but only if the attempt to open it had succeeded.
class TOpenClipboard {
public:
  explicit TOpenClipboard(bool Open) : FOpen(Open) {}
  ~TOpenClipboard() {
    if (FOpen) CloseClipboard();
  }
  TOpenClipboard(const TOpenClipboard&) = delete;
  TOpenClipboard& operator=(const TOpenClipboard&) = delete;
  explicit operator bool() const { return FOpen; }

private:
  bool FOpen;
};

UINT BoxIcon(TMsgDlgType Type) {
  switch (Type) {
  case mtWarning: return MB_ICONWARNING;
  case mtError: return MB_ICONERROR;
  case mtInformation: return MB_ICONINFORMATION;
  case mtConfirmation: return MB_ICONQUESTION;
  case mtCustom: break;
  }
  return 0;
}

// Picks one of the fixed Win32 button sets, trying Yes/No first: Yes, No and Cancel give
// MB_YESNOCANCEL, while a set with no matching pair, such as Yes alone, gets a lone OK.
UINT BoxButtons(TMsgDlgButtons Buttons) {
  const auto Has = [&](TMsgDlgBtn Button) { return (Buttons & (1u << Button)) != 0; };
  if (Has(mbYes) && Has(mbNo)) return Has(mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
  if (Has(mbOK) && Has(mbCancel)) return MB_OKCANCEL;
  return MB_OK;
}

} // namespace

TWin32Backend::TWin32Backend() {
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof Class;
  Class.lpfnWndProc = &PostWindowProc;
  Class.hInstance = GetModuleHandleW(nullptr);
  Class.lpszClassName = kPostClass;
  RegisterClassExW(&Class);
  FPostWindow = CreateWindowExW(0, kPostClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(FPostWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TWin32Backend::~TWin32Backend() {
  if (FPostWindow) DestroyWindow(FPostWindow);
}

std::unique_ptr<TNativeWindow> TWin32Backend::CreateNativeWindow(TWinControl& Control,
                                                                 const TCreateParams& Params) {
  return TWin32Window::Create(*this, Control, Params);
}

void TWin32Backend::RunLoop() {
  FQuit = false;
  MSG Message;
  while (!FQuit && GetMessageW(&Message, nullptr, 0, 0) > 0) Dispatch(Message);
}

void TWin32Backend::QuitLoop() {
  FQuit = true;
  PostMessageW(FPostWindow, WM_NULL, 0, 0); // wakes GetMessageW
}

void TWin32Backend::ProcessMessages() {
  MSG Message;
  while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
    if (Message.message == WM_QUIT) {
      // Puts the quit request back, since PeekMessageW removed it and an enclosing loop's
      // GetMessageW must still see it.
      PostQuitMessage(int(Message.wParam));
      return;
    }
    Dispatch(Message);
  }
}

void TWin32Backend::Dispatch(MSG& Message) {
  if (Message.message == WM_KEYDOWN || Message.message == WM_SYSKEYDOWN) {
    if (TWin32Window* Window = TWin32Window::FromHandle(Message.hwnd)) {
      // An error uses the key up: nothing more happens for it.
      bool Used = true;
      Application->Guarded(&Window->Control(),
                           [&] { Used = Window->OfferDialogKey(Word(Message.wParam)); });
      // A used key skips TranslateMessage, so no WM_CHAR follows from it.
      if (Used) return;
    }
  }
  TranslateMessage(&Message);
  DispatchMessageW(&Message);
}

void TWin32Backend::Post(std::function<void()> Task) {
  FTasks.push_back(std::move(Task));
  PostMessageW(FPostWindow, kRunTask, 0, 0);
}

void TWin32Backend::RunPostedTask() {
  if (FTasks.empty()) return;
  // The task leaves the queue before it runs, so one that throws is not run again and one that
  // pumps messages reaches the next task.
  auto Task = std::move(FTasks.front());
  FTasks.pop_front();
  Task();
}

LRESULT CALLBACK TWin32Backend::PostWindowProc(HWND Handle, UINT Msg, WPARAM WParam,
                                               LPARAM LParam) {
  if (Msg == kRunTask) {
    auto* Backend = reinterpret_cast<TWin32Backend*>(GetWindowLongPtrW(Handle, GWLP_USERDATA));
    if (Backend) Application->Guarded(Application, [&] { Backend->RunPostedTask(); });
    return 0;
  }
  return DefWindowProcW(Handle, Msg, WParam, LParam);
}

// Gives up after 20 tries with a 5 ms sleep after each, about 100 ms or more, during which the
// thread handles no posted messages.
bool TWin32Backend::OpenClipboardRetrying() {
  // Another program may hold the clipboard for a moment.
  for (int Attempt = 0; Attempt < 20; ++Attempt) {
    if (OpenClipboard(FPostWindow)) return true;
    Sleep(5);
  }
  return false;
}

// Windows converts between CF_TEXT and CF_UNICODETEXT, so this also sees text stored as wide
// characters.
bool TWin32Backend::ClipboardHasText() { return IsClipboardFormatAvailable(CF_TEXT) != FALSE; }

std::string TWin32Backend::ClipboardText() {
  const TOpenClipboard Open(OpenClipboardRetrying());
  if (!Open) return {};
  const HANDLE Data = GetClipboardData(CF_UNICODETEXT);
  if (!Data) return {};
  const auto* Text = static_cast<const wchar_t*>(GlobalLock(Data));
  if (!Text) return {};
  // The block's size bounds the search for a terminator, which another program may have left out:
  // 10 bytes give at most 5 characters. The text is copied before unlocking, as the block stays
  // the clipboard's.
  std::wstring Copy(Text, wcsnlen(Text, GlobalSize(Data) / sizeof(wchar_t)));
  GlobalUnlock(Data);
  return Narrow(Copy);
}

void TWin32Backend::SetClipboardText(const std::string& Text) {
  const TOpenClipboard Open(OpenClipboardRetrying());
  if (!Open) return;
  // Emptying also makes FPostWindow the clipboard's owner, so it must come before
  // SetClipboardData.
  EmptyClipboard();
  TGlobalText Memory(Wide(Text));
  // The clipboard owns the memory only once it has taken it.
  if (SetClipboardData(CF_UNICODETEXT, Memory.Handle())) Memory.Release();
}

void TWin32Backend::ClearClipboard() {
  const TOpenClipboard Open(OpenClipboardRetrying());
  if (Open) EmptyClipboard();
}

void TWin32Backend::Beep(unsigned Type) { ::MessageBeep(Type); }

TModalResult TWin32Backend::ShowMessageBox(const std::string& Text, const std::string& Caption,
                                           TMsgDlgType Type, TMsgDlgButtons Buttons) {
  // The active form owns the box, so that it is active again, with the keyboard, once the box
  // closes. Without one (a box before any window shows) the box is task-modal: every window of
  // ours waits for it.
  HWND Owner = GetActiveWindow();
  if (!TWin32Window::FromHandle(Owner)) Owner = nullptr;
  const UINT Style = BoxButtons(Buttons);
  const TBoxTextFont Readable;
  const int Result =
      MessageBoxW(Owner, Wide(Text).c_str(), Wide(Caption).c_str(),
                  BoxIcon(Type) | Style | (Owner ? MB_APPLMODAL : MB_TASKMODAL) | MB_SETFOREGROUND);
  // A box with OK alone answers OK however it is closed, Escape included, as on Windows (Wine
  // answers Cancel to Escape).
  if (Style == MB_OK && Result != 0) return mrOk;
  // Yes, No and Cancel come back as the Win32 button IDs; 0 means that the box could not be shown.
  return Result;
}

} // namespace forms::win32
