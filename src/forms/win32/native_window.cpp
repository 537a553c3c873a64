/*
 * Wraps a system window for a control: the constructor makes the window, ties the object to its
 * handle by a window property and puts WindowProc in place of the window's own procedure. Messages
 * then run through WindowProc and HandleMessage, which offers focus, size and key input to the
 * control; DefaultHandler and CallNative lead back to the system's procedure. Control code may
 * destroy the window during a call, so key and focus handling keeps the handle and looks it up
 * again before touching members. Sizes are converted between the form library's units and pixels
 * at the window's DPI.
 */
#include "forms/win32/native_window.h"

#include "forms/forms.h"
#include "forms/win32/button_window.h"
#include "forms/win32/edit_window.h"
#include "forms/win32/form_window.h"
#include "forms/win32/group_box_window.h"
#include "forms/win32/label_window.h"
#include "forms/win32/panel_window.h"
#include "forms/win32/scaling.h"
#include "forms/win32/wide_text.h"
#include "forms/win32/window_dc.h"
#include "forms/win32/window_text.h"
#include "forms/window_kinds.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace forms::win32 {

namespace {

// Set at the end of construction and removed at WM_NCDESTROY, so the property is there only while
// the object and its window belong together.
constexpr const wchar_t* kWindowProperty = L"clockshift.window";
// Gives the focus back at the end of a focus change that the control refused.
constexpr UINT kRefocus = WM_APP + 1;
// A notification for a window of ours (WParam: the code), which Notified handles.
constexpr UINT kNotified = WM_APP + 3;

TShiftState KeyboardShift() {
  TShiftState Shift;
  // GetKeyState sets the high bit of its result for a key that is down, which makes the value
  // negative. It tells the state as of the message being handled, not the keyboard's state right
  // now.
  if (GetKeyState(VK_SHIFT) < 0) Shift.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) Shift.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) Shift.Include(ssAlt);
  return Shift;
}

// A colour of the form library as a COLORREF; system colours are looked up.
COLORREF ColorRef(TColor Color) {
  // The low byte is the system colour's index: a system colour ending in 0x0F asks for index 15,
  // the button face.
  if (IsSystemColor(Color)) return GetSysColor(int(Color & 0xFF));
  return COLORREF(Color & 0xFFFFFF);
}

// Runs an action when the scope ends, by return or by exception.
template <class F> class TAtScopeEnd {
public:
  explicit TAtScopeEnd(F Action) : FAction(std::move(Action)) {}
  // The action must not throw: an exception leaving a destructor ends the program.
  ~TAtScopeEnd() { FAction(); }
  TAtScopeEnd(const TAtScopeEnd&) = delete;
  TAtScopeEnd& operator=(const TAtScopeEnd&) = delete;

private:
  F FAction;
};

struct TWin32Classes {
  using Form = TWin32Form;
  using Edit = TWin32Edit;
  using Button = TWin32Button;
  using Label = TWin32Label;
  using Panel = TWin32Panel;
  using GroupBox = TWin32GroupBox;
};

} // namespace

std::unique_ptr<TWin32Window> TWin32Window::Create(TWin32Backend& Backend, TWinControl& Control,
                                                   const TCreateParams& Params) {
  std::unique_ptr<TWin32Window> Window =
      MakeNativeWindow<TWin32Window, TWin32Classes>(Params.Kind, Backend, Control, Params);
  // Nothing reaches the control while its window is being made: the form library has no
  // handle for it then.
  Window->FReady = true;
  return Window;
}

TWin32Window::TWin32Window(TWin32Backend& Backend, TWinControl& Control,
                           const TCreateParams& Params, const TWindowShape& Shape)
    : FBackend(Backend), FControl(Control), FParams(Params) {
  HWND Parent = nullptr;
  if (Params.Parent) {
    Parent = static_cast<TWin32Window*>(Params.Parent)->Handle();
    // A child starts at its parent's DPI, which has to be known before Scaled computes the bounds
    // below.
    FDpi = static_cast<TWin32Window*>(Params.Parent)->Dpi();
  } else {
    FDpi = WindowDpi(nullptr);
  }
  FHandle =
      CreateWindowExW(Shape.ExStyle, Shape.ClassName, Wide(Params.Caption).c_str(), Shape.Style,
                      Scaled(Params.X), Scaled(Params.Y), Scaled(Params.Width),
                      Scaled(Params.Height), Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!FHandle) throw std::runtime_error("CreateWindowExW failed");
  // A top-level window takes the DPI of the monitor it was made on.
  if (!Parent) FDpi = WindowDpi(FHandle);
  FBackColor = ColorRef(Params.Color);
  FBackBrush = CreateSolidBrush(FBackColor);
  // The property comes before the new procedure: WindowProc finds the object through it, and
  // without it would give messages to DefWindowProcW instead of the window's own procedure.
  SetPropW(FHandle, kWindowProperty, this);
  FNativeProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
}

TWin32Window::~TWin32Window() {
  // The window goes first, while its brush and font still exist; FFont is released after this
  // body, as a member.
  DestroyNow();
  if (FBackBrush) DeleteObject(FBackBrush);
}

void TWin32Window::DestroyNow() {
  // From here WindowProc sends messages straight to the native procedure, so none calls into a
  // derived class whose part is already gone. A second call does nothing, because WM_NCDESTROY has
  // cleared FHandle; a form relies on this, as its destructor calls DestroyNow before this class's
  // does.
  FDestroying = true;
  if (FHandle) DestroyWindow(FHandle);
}

void TWin32Window::RegisterOwnClass(const wchar_t* Name, HBRUSH Background) {
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof Class;
  Class.lpfnWndProc = DefWindowProcW;
  Class.hInstance = GetModuleHandleW(nullptr);
  Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  Class.hbrBackground = Background;
  Class.lpszClassName = Name;
  RegisterClassExW(&Class);
}

DWORD TWin32Window::ChildStyle(const TCreateParams& Params) {
  // A child is made hidden whatever the control asks, and appears through SetVisible.
  return (Params.Style & ~WS_VISIBLE) | WS_CHILD | WS_CLIPSIBLINGS;
}

bool TWin32Window::OfferDialogKey(Word Key) {
  return FControl.NativeDialogKey(Key, KeyboardShift());
}

// Gives null for a window that is not ours or is already destroyed. Callers compare the result
// with their own pointer, which also covers a handle that has since been given to another window.
TWin32Window* TWin32Window::FromHandle(HWND Handle) {
  if (!Handle) return nullptr;
  return static_cast<TWin32Window*>(GetPropW(Handle, kWindowProperty));
}

// TNativeWindow

std::string TWin32Window::Text() const { return Narrow(WindowText(FHandle)); }

void TWin32Window::SetText(const std::string& Text) { SetWindowTextW(FHandle, Wide(Text).c_str()); }

void TWin32Window::SetBounds(const TRect& Bounds) {
  // Width and height are scaled as lengths, not as the difference of scaled edges, so controls of
  // equal size stay equal in pixels wherever they stand.
  MoveWindow(FHandle, Scaled(Bounds.Left), Scaled(Bounds.Top), Scaled(Bounds.Right - Bounds.Left),
             Scaled(Bounds.Bottom - Bounds.Top), TRUE);
}

TRect TWin32Window::ClientRect() const {
  RECT Rect{};
  GetClientRect(FHandle, &Rect);
  return {0, 0, Unscaled(Rect.right), Unscaled(Rect.bottom)};
}

void TWin32Window::SetVisible(bool Visible) { ShowWindow(FHandle, Visible ? SW_SHOW : SW_HIDE); }

void TWin32Window::SetEnabled(bool Enabled) { EnableWindow(FHandle, Enabled ? TRUE : FALSE); }

void TWin32Window::SetFont(const TFont& Font) {
  // The window still uses the old font until WM_SETFONT has given it the new one, so Previous
  // keeps it alive to the end of the method.
  auto Previous = std::move(FFont);
  FFont = std::make_unique<TGdiFont>(Font, FDpi);
  FTextColor = ColorRef(Font.Color());
  SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), TRUE);
  InvalidateRect(FHandle, nullptr, TRUE);
}

void TWin32Window::SetFocus() {
  // While WM_KILLFOCUS is being handled the system is in the middle of moving the focus, so the
  // request is posted and takes effect as kRefocus afterwards.
  if (FLosingFocus)
    PostMessageW(FHandle, kRefocus, 0, 0);
  else
    ::SetFocus(FHandle);
}

int TWin32Window::TextHeight(const TFont& Font, const std::string& Text) {
  return Unscaled(TextExtent(Font, Text).cy);
}

int TWin32Window::TextWidth(const TFont& Font, const std::string& Text) {
  return Unscaled(TextExtent(Font, Text).cx);
}

SIZE TWin32Window::TextExtent(const TFont& Font, const std::string& Text) const {
  const TWindowDc Dc(FHandle);
  const TGdiFont Measured(Font, FDpi);
  const HGDIOBJ Previous = SelectObject(Dc.Dc(), Measured.Handle());
  const std::wstring Wide = win32::Wide(Text);
  SIZE Extent{};
  GetTextExtentPoint32W(Dc.Dc(), Wide.c_str(), int(Wide.size()), &Extent);
  // The old font goes back before Measured is deleted, since GDI does not delete a font that is
  // selected into a device context.
  SelectObject(Dc.Dc(), Previous);
  return Extent;
}

void TWin32Window::DefaultHandler(TMessage& Message) {
  LPARAM LParam = Message.LParam;
  // Turns back the conversion that ToControl made, because the native procedure expects pixels.
  if (Message.Msg == WM_SIZE) LParam = MAKELPARAM(Scaled(LOWORD(LParam)), Scaled(HIWORD(LParam)));
  Message.Result = CallNative(Message.Msg, Message.WParam, LParam);
}

// Messages

LRESULT CALLBACK TWin32Window::WindowProc(HWND Handle, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWin32Window* Window = FromHandle(Handle);
  if (!Window) return DefWindowProcW(Handle, Msg, WParam, LParam);
  // The last message a window gets. The object is unlinked before the native procedure runs, but
  // not deleted: whoever holds it still owns it and finds FHandle null.
  if (Msg == WM_NCDESTROY) {
    const WNDPROC Native = Window->FNativeProc;
    RemovePropW(Handle, kWindowProperty);
    Window->FHandle = nullptr;
    return CallWindowProcW(Native, Handle, Msg, WParam, LParam);
  }
  // Nothing reaches the control while its window is being made or destroyed: the form library
  // has no handle for it then.
  if (!Window->FReady || Window->FDestroying) return Window->CallNative(Msg, WParam, LParam);
  // Nothing thrown may unwind through the system's code. This is the one error boundary of every
  // message to a window of ours; an error leaves out the rest of the message's handling.
  LRESULT Result = 0;
  // If the handler throws, Result stays 0. Window is not used after this call, as the handler may
  // have destroyed it.
  Application->Guarded(&Window->FControl,
                       [&] { Result = Window->HandleMessage(Msg, WParam, LParam); });
  return Result;
}

LRESULT TWin32Window::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_COMMAND:
    // The system tells the parent about a child's events; they are handed to the child itself. A
    // menu or accelerator command has no window in LParam, finds no child and goes on to the
    // native procedure.
    if (TWin32Window* Child = FromHandle(reinterpret_cast<HWND>(LParam))) {
      Child->Notify(HIWORD(WParam));
      return 0;
    }
    break;
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLORBTN:
    // The child chooses its colours, though its parent is asked. A disabled or read-only edit asks
    // through WM_CTLCOLORSTATIC, so that case serves edits as well as labels.
    if (TWin32Window* Child = FromHandle(reinterpret_cast<HWND>(LParam)))
      return Child->ControlColor(reinterpret_cast<HDC>(WParam));
    break;
  case WM_SETFOCUS:
  case WM_SIZE: return ToControl(Msg, WParam, LParam);
  case WM_KILLFOCUS: {
    // Makes SetFocus post its request for as long as the control handles the loss.
    FLosingFocus = true;
    const HWND Self = FHandle;
    // Also when a handler fails, unless it destroyed this window.
    const TAtScopeEnd Lost([&] {
      if (FromHandle(Self) == this) FLosingFocus = false;
    });
    return ToControl(Msg, WParam, LParam);
  }
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN: return KeyDown(Msg, WParam, LParam);
  case WM_CHAR: return Char(WParam, LParam);
  case kRefocus: ::SetFocus(FHandle); return 0;
  case kNotified: Notified(WORD(WParam)); return 0;
  default: break;
  }
  return CallNative(Msg, WParam, LParam);
}

LRESULT TWin32Window::CallNative(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return CallWindowProcW(FNativeProc, FHandle, Msg, WParam, LParam);
}

// Sent as a message rather than called directly, so that Notified runs behind WindowProc's checks
// and error boundary, on behalf of this window's control and not the parent's. It has finished
// when this returns.
void TWin32Window::Notify(WORD Code) { SendMessageW(FHandle, kNotified, Code, 0); }

LRESULT TWin32Window::ToControl(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_SIZE) LParam = MAKELPARAM(Unscaled(LOWORD(LParam)), Unscaled(HIWORD(LParam)));
  TMessage Message{Msg, WParam, LParam, 0};
  FControl.NativeMessage(Message);
  return Message.Result;
}

LRESULT TWin32Window::KeyDown(UINT Msg, WPARAM WParam, LPARAM LParam) {
  const HWND Self = FHandle;
  Word Key = Word(WParam);
  const TShiftState Shift = KeyboardShift();
  // The message loop offered the key as a dialog key before it was translated.
  const bool Pass = FControl.NativeKeyDown(Key, Shift);
  // A handler may have destroyed this window.
  if (FromHandle(Self) != this || !Pass) return 0;
  return ApplyKey(Msg, Key, Shift, LParam);
}

// The step after the control has let a key pass; TWin32Edit overrides it to turn Shift+Insert into
// WM_PASTE.
LRESULT TWin32Window::ApplyKey(UINT Msg, Word Key, TShiftState, LPARAM LParam) {
  return CallNative(Msg, Key, LParam);
}

LRESULT TWin32Window::Char(WPARAM WParam, LPARAM LParam) {
  const HWND Self = FHandle;
  const wchar_t Typed = wchar_t(WParam);
  const std::string Bytes = Narrow(std::wstring_view(&Typed, 1));
  if (Bytes.size() == 1) {
    const char Kept = FControl.NativeKeyPress(Bytes[0]);
    // The control may drop the character with 0 or replace it: if it answers 'A' to a typed 'a',
    // the native window gets 'A'. An unchanged character goes on as typed, without a trip through
    // the narrow encoding and back.
    if (FromHandle(Self) != this || Kept == 0) return 0;
    const std::wstring Native =
        Kept == Bytes[0] ? std::wstring(1, Typed) : Wide(std::string(1, Kept));
    return Native.empty() ? 0 : CallNative(WM_CHAR, Native[0], LParam);
  }
  // A double-byte character goes through the filter byte by byte, as an ANSI window gets it.
  for (const char Byte : Bytes) {
    const char Kept = FControl.NativeKeyPress(Byte);
    // One changed or refused byte drops the whole character, since half of it cannot be replaced.
    // Bytes before it have already been seen by the control.
    if (FromHandle(Self) != this || Kept != Byte) return 0;
  }
  return CallNative(WM_CHAR, WParam, LParam);
}

LRESULT TWin32Window::ControlColor(HDC Dc) {
  // A disabled control's text is grey whatever its font's colour.
  SetTextColor(Dc, IsWindowEnabled(FHandle) ? FTextColor : GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(Dc, FBackColor);
  // The system fills the background with this brush but does not own it; the window keeps it until
  // its destructor.
  return reinterpret_cast<LRESULT>(FBackBrush);
}

} // namespace forms::win32
