#include "forms/win32/native_window.h"

#include "forms/forms.h"
#include "forms/win32/accessible_label.h"
#include "forms/win32/scaling.h"
#include "forms/win32/wide_text.h"
#include "forms/win32/win32_backend.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace forms::win32 {

namespace {

constexpr const wchar_t* kWindowProperty = L"clockshift.window";
constexpr const wchar_t* kFormClass = L"ClockshiftForm";
constexpr const wchar_t* kPanelClass = L"ClockshiftPanel";
// Gives the focus back at the end of a focus change that the control refused.
constexpr UINT kRefocus = WM_APP + 1;

void RegisterOwnClasses() {
  static const bool Registered = [] {
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = DefWindowProcW;
    Class.hInstance = GetModuleHandleW(nullptr);
    Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Class.lpszClassName = kFormClass;
    RegisterClassExW(&Class);
    Class.hbrBackground = nullptr; // painted with the panel's own colour
    Class.lpszClassName = kPanelClass;
    RegisterClassExW(&Class);
    return true;
  }();
  (void)Registered;
}

struct TWindowShape {
  const wchar_t* ClassName;
  DWORD Style;
  DWORD ExStyle;
};

TWindowShape FormShape(TFormBorderStyle Border) {
  switch (Border) {
  case bsNone: return {kFormClass, WS_POPUP, 0};
  case bsSingle: return {kFormClass, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0};
  case bsDialog:
    return {kFormClass, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
            WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE};
  case bsToolWindow: return {kFormClass, WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW};
  case bsSizeable: break;
  }
  return {kFormClass, WS_OVERLAPPEDWINDOW, 0};
}

TWindowShape Shape(const TCreateParams& Params) {
  const DWORD Child = (Params.Style & ~WS_VISIBLE) | WS_CHILD | WS_CLIPSIBLINGS;
  switch (Params.Kind) {
  case TWindowKind::Form: {
    TWindowShape Form = FormShape(Params.BorderStyle);
    Form.Style |= (Params.Style & ~(WS_VISIBLE | WS_CHILD)) | WS_CLIPCHILDREN;
    Form.ExStyle |= Params.ExStyle;
    return Form;
  }
  case TWindowKind::Edit: return {L"EDIT", Child, Params.ExStyle};
  case TWindowKind::Button: return {L"BUTTON", Child | BS_PUSHBUTTON, Params.ExStyle};
  case TWindowKind::GroupBox:
    return {L"BUTTON", (Child & ~WS_TABSTOP) | BS_GROUPBOX | WS_CLIPCHILDREN, Params.ExStyle};
  case TWindowKind::Label: {
    const DWORD Align = Params.Alignment == taCenter         ? SS_CENTER
                        : Params.Alignment == taRightJustify ? SS_RIGHT
                                                             : SS_LEFTNOWORDWRAP;
    return {L"STATIC", (Child & ~WS_TABSTOP) | Align | SS_NOPREFIX, Params.ExStyle};
  }
  case TWindowKind::Panel: return {kPanelClass, Child | WS_CLIPCHILDREN, Params.ExStyle};
  }
  return {L"STATIC", Child, Params.ExStyle};
}

TShiftState KeyboardShift() {
  TShiftState Shift;
  if (GetKeyState(VK_SHIFT) < 0) Shift.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) Shift.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) Shift.Include(ssAlt);
  return Shift;
}

// Releases a window's device context on every path.
class TWindowDc {
public:
  explicit TWindowDc(HWND Window) : FWindow(Window), FDc(GetDC(Window)) {}
  ~TWindowDc() { ReleaseDC(FWindow, FDc); }
  TWindowDc(const TWindowDc&) = delete;
  TWindowDc& operator=(const TWindowDc&) = delete;
  HDC Dc() const { return FDc; }

private:
  HWND FWindow;
  HDC FDc;
};

} // namespace

TWin32Window::TWin32Window(TWin32Backend& Backend, TWinControl& Control,
                           const TCreateParams& Params)
    : FBackend(Backend), FControl(Control), FParams(Params) {
  RegisterOwnClasses();
  const TWindowShape Window = Shape(Params);
  HWND Parent = nullptr;
  if (Params.Parent) Parent = static_cast<TWin32Window*>(Params.Parent)->Handle();
  FHandle =
      CreateWindowExW(Window.ExStyle, Window.ClassName, Wide(Params.Caption).c_str(), Window.Style,
                      Scaled(Params.X), Scaled(Params.Y), Scaled(Params.Width),
                      Scaled(Params.Height), Parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!FHandle) throw std::runtime_error("CreateWindowExW failed");
  FBackColor = ColorRef(Params.Color);
  FBackBrush = CreateSolidBrush(FBackColor);
  SetPropW(FHandle, kWindowProperty, this);
  FNativeProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
  if (Params.Kind == TWindowKind::Form) {
    PlaceForm(Params.Width, Params.Height);
    LoadIcons(Params.Icon);
  }
  if (Params.Kind == TWindowKind::Edit && Params.ImeMode == imDisable)
    ImmAssociateContextEx(FHandle, nullptr, 0);
  FReady = true;
}

TWin32Window::~TWin32Window() {
  FDestroying = true;
  if (FHandle) DestroyWindow(FHandle);
  if (FBigIcon) DestroyIcon(FBigIcon);
  if (FSmallIcon) DestroyIcon(FSmallIcon);
  if (FBackBrush) DeleteObject(FBackBrush);
}

bool TWin32Window::OfferDialogKey(Word Key) {
  const HWND Self = FHandle;
  if (FControl.NativeDialogKey(Key, KeyboardShift())) return true;
  if (FromHandle(Self) == this) FDialogKeyOffered = true;
  return false;
}

TWin32Window* TWin32Window::FromHandle(HWND Handle) {
  if (!Handle) return nullptr;
  return static_cast<TWin32Window*>(GetPropW(Handle, kWindowProperty));
}

// NativeWindow

std::string TWin32Window::Text() const {
  const int Length = GetWindowTextLengthW(FHandle);
  std::wstring Buffer(std::size_t(Length) + 1, L'\0');
  Buffer.resize(std::size_t(GetWindowTextW(FHandle, Buffer.data(), Length + 1)));
  return Narrow(Buffer);
}

void TWin32Window::SetText(const std::string& Text) {
  // A multi-line edit reports no EN_CHANGE for WM_SETTEXT, so the change is reported here for
  // every edit, once.
  FSettingText = true;
  SetWindowTextW(FHandle, Wide(Text).c_str());
  FSettingText = false;
  if (FParams.Kind == TWindowKind::Panel) InvalidateRect(FHandle, nullptr, TRUE);
  if (FParams.Kind == TWindowKind::Edit) FControl.NativeChange();
}

void TWin32Window::SetBounds(const TRect& Bounds) {
  if (FParams.Kind == TWindowKind::Form) {
    PlaceForm(Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top);
    return;
  }
  MoveWindow(FHandle, Scaled(Bounds.Left), Scaled(Bounds.Top), Scaled(Bounds.Right - Bounds.Left),
             Scaled(Bounds.Bottom - Bounds.Top), TRUE);
}

TRect TWin32Window::ClientRect() const {
  RECT Rect{};
  GetClientRect(FHandle, &Rect);
  return {0, 0, Unscaled(Rect.right), Unscaled(Rect.bottom)};
}

void TWin32Window::SetVisible(bool Visible) {
  if (!Visible) {
    ShowWindow(FHandle, SW_HIDE);
    return;
  }
  ShowWindow(FHandle, FParams.Kind == TWindowKind::Form ? SW_SHOWNORMAL : SW_SHOW);
  if (FParams.Kind == TWindowKind::Form) SetForegroundWindow(FHandle);
}

void TWin32Window::SetEnabled(bool Enabled) { EnableWindow(FHandle, Enabled ? TRUE : FALSE); }

void TWin32Window::SetFont(const TFont& Font) {
  auto Previous = std::move(FFont);
  FFont = std::make_unique<TGdiFont>(Font);
  FTextColor = ColorRef(Font.Color());
  SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), TRUE);
  InvalidateRect(FHandle, nullptr, TRUE);
}

void TWin32Window::SetFocus() {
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
  const TGdiFont Measured(Font);
  const HGDIOBJ Previous = SelectObject(Dc.Dc(), Measured.Handle());
  const std::wstring Wide = win32::Wide(Text);
  SIZE Extent{};
  GetTextExtentPoint32W(Dc.Dc(), Wide.c_str(), int(Wide.size()), &Extent);
  SelectObject(Dc.Dc(), Previous);
  return Extent;
}

void TWin32Window::DefaultHandler(TMessage& Message) {
  // A form closes through the form library, never by DefWindowProc's DestroyWindow.
  if (FParams.Kind == TWindowKind::Form && Message.Msg == WM_CLOSE) return;
  LPARAM LParam = Message.LParam;
  if (Message.Msg == WM_SIZE) LParam = MAKELPARAM(Scaled(LOWORD(LParam)), Scaled(HIWORD(LParam)));
  Message.Result = CallNative(Message.Msg, Message.WParam, LParam);
  if (Message.Msg == WM_SETFOCUS && ImeOff()) DetachInputContext();
  if (Message.Msg == WM_KILLFOCUS) RestoreInputContext();
}

bool TWin32Window::ImeOff() const {
  return FParams.Kind == TWindowKind::Edit &&
         (FParams.ImeMode == imClose || FParams.ImeMode == imDisable);
}

void TWin32Window::DetachInputContext() {
  if (FInputContextDetached) return;
  FSavedInputContext = ImmAssociateContext(FHandle, nullptr);
  FInputContextDetached = true;
}

void TWin32Window::RestoreInputContext() {
  if (!FInputContextDetached) return;
  FInputContextDetached = false;
  ImmAssociateContext(FHandle, FSavedInputContext);
}

void TWin32Window::SetAccessibleName(const std::string& Name) {
  if (FParams.Kind == TWindowKind::Label) FAccessibleName = Wide(Name);
}

void TWin32Window::SetMaxLength(int MaxLength) {
  SendMessageW(FHandle, EM_SETLIMITTEXT, WPARAM(MaxLength), 0);
}

void TWin32Window::SetReadOnly(bool ReadOnly) {
  SendMessageW(FHandle, EM_SETREADONLY, ReadOnly ? TRUE : FALSE, 0);
}

void TWin32Window::GetSelection(int& Start, int& End) const {
  DWORD First = 0, Last = 0;
  SendMessageW(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&First),
               reinterpret_cast<LPARAM>(&Last));
  Start = int(First);
  End = int(Last);
}

void TWin32Window::SetSelection(int Start, int End) {
  SendMessageW(FHandle, EM_SETSEL, WPARAM(Start), LPARAM(End));
}

void TWin32Window::SetFormatRect(const TRect& Rect) {
  RECT Native{Scaled(Rect.Left), Scaled(Rect.Top), Scaled(Rect.Right), Scaled(Rect.Bottom)};
  SendMessageW(FHandle, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&Native));
}

// Messages

LRESULT CALLBACK TWin32Window::WindowProc(HWND Handle, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TWin32Window* Window = FromHandle(Handle);
  if (!Window) return DefWindowProcW(Handle, Msg, WParam, LParam);
  if (Msg == WM_NCDESTROY) {
    const WNDPROC Native = Window->FNativeProc;
    RemovePropW(Handle, kWindowProperty);
    Window->FHandle = nullptr;
    return CallWindowProcW(Native, Handle, Msg, WParam, LParam);
  }
  // Nothing reaches the control while its window is being made or destroyed: the form library
  // has no handle for it then.
  if (!Window->FReady || Window->FDestroying) return Window->CallNative(Msg, WParam, LParam);
  // Nothing thrown may unwind through the system's code.
  LRESULT Result = 0;
  Application->Guarded(&Window->FControl,
                       [&] { Result = Window->HandleMessage(Msg, WParam, LParam); });
  return Result;
}

LRESULT TWin32Window::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  const bool IsForm = FParams.Kind == TWindowKind::Form;
  switch (Msg) {
  case WM_COMMAND:
    if (TWin32Window* Child = FromHandle(reinterpret_cast<HWND>(LParam))) {
      Child->Notified(HIWORD(WParam));
      return 0;
    }
    break;
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORSTATIC:
  case WM_CTLCOLORBTN:
    if (TWin32Window* Child = FromHandle(reinterpret_cast<HWND>(LParam)))
      return Child->ControlColor(reinterpret_cast<HDC>(WParam));
    break;
  case WM_SETFOCUS:
  case WM_SIZE: return ToControl(Msg, WParam, LParam);
  case WM_KILLFOCUS: {
    FLosingFocus = true;
    const HWND Self = FHandle;
    const LRESULT Result = ToControl(Msg, WParam, LParam);
    if (FromHandle(Self) == this) FLosingFocus = false;
    return Result;
  }
  case WM_PASTE:
    if (FParams.Kind == TWindowKind::Edit) return ToControl(Msg, WParam, LParam);
    break;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN: return KeyDown(Msg, WParam, LParam);
  case WM_CHAR: return Char(WParam, LParam);
  case WM_IME_STARTCOMPOSITION:
  case WM_IME_COMPOSITION:
  case WM_IME_ENDCOMPOSITION:
  case WM_IME_CHAR:
    // Composed text would reach the native edit past the key filter.
    if (ImeOff()) return 0;
    break;
  case WM_GETOBJECT:
    if (!FAccessibleName.empty())
      if (const LRESULT Object = NamedClientObject(FHandle, WParam, LParam, FAccessibleName))
        return Object;
    break;
  case kRefocus: ::SetFocus(FHandle); return 0;
  case WM_CLOSE:
  case WM_NEXTDLGCTL:
    if (IsForm) return ToControl(Msg, WParam, LParam);
    break;
  case WM_ACTIVATE:
    if (IsForm) return Activate(WParam, LParam);
    break;
  case WM_SETTINGCHANGE:
    if (IsForm && FBackend.OnSettingChange) FBackend.OnSettingChange();
    break;
  case WM_ERASEBKGND:
    if (FParams.Kind == TWindowKind::Panel) return 1; // WM_PAINT fills the whole panel
    if (FParams.Kind == TWindowKind::GroupBox) {
      // A group box paints only its frame and caption.
      RECT Rect;
      GetClientRect(FHandle, &Rect);
      FillRect(reinterpret_cast<HDC>(WParam), &Rect, FBackBrush);
      return 1;
    }
    break;
  case WM_PAINT:
    if (FParams.Kind == TWindowKind::Panel) {
      PaintPanel();
      return 0;
    }
    break;
  default: break;
  }
  return CallNative(Msg, WParam, LParam);
}

LRESULT TWin32Window::CallNative(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return CallWindowProcW(FNativeProc, FHandle, Msg, WParam, LParam);
}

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
  // A key that came through the message loop was offered as a dialog key there already.
  if (!std::exchange(FDialogKeyOffered, false)) {
    const bool Used = FControl.NativeDialogKey(Key, Shift);
    // A handler may have destroyed this window.
    if (FromHandle(Self) != this || Used) return 0;
  }
  const bool Pass = FControl.NativeKeyDown(Key, Shift);
  if (FromHandle(Self) != this || !Pass) return 0;
  if (FParams.Kind == TWindowKind::Edit && Key == VK_INSERT && Shift == TShiftState{ssShift}) {
    // Windows' edit pastes Shift+Insert through WM_PASTE; Wine's pastes directly. Sending the
    // message gives the control's paste rule on both.
    SendMessageW(FHandle, WM_PASTE, 0, 0);
    return 0;
  }
  return CallNative(Msg, Key, LParam);
}

LRESULT TWin32Window::Char(WPARAM WParam, LPARAM LParam) {
  const HWND Self = FHandle;
  const wchar_t Typed = wchar_t(WParam);
  const std::string Bytes = Narrow(std::wstring_view(&Typed, 1));
  if (Bytes.size() == 1) {
    const char Kept = FControl.NativeKeyPress(Bytes[0]);
    if (FromHandle(Self) != this || Kept == 0) return 0;
    const std::wstring Native =
        Kept == Bytes[0] ? std::wstring(1, Typed) : Wide(std::string(1, Kept));
    return Native.empty() ? 0 : CallNative(WM_CHAR, Native[0], LParam);
  }
  // A double-byte character goes through the filter byte by byte, as an ANSI window gets it.
  for (const char Byte : Bytes) {
    const char Kept = FControl.NativeKeyPress(Byte);
    if (FromHandle(Self) != this || Kept != Byte) return 0;
  }
  return CallNative(WM_CHAR, WParam, LParam);
}

LRESULT TWin32Window::Activate(WPARAM WParam, LPARAM LParam) {
  // DefWindowProc would put the focus on the form itself; the control that had it gets it back.
  if (LOWORD(WParam) != WA_INACTIVE && !HIWORD(WParam)) {
    TForm* Form = dynamic_cast<TForm*>(&FControl);
    if (Form && Form->ActiveControl() && Form->ActiveControl()->CanFocus()) {
      Form->ActiveControl()->SetFocus();
      return 0;
    }
  }
  return CallNative(WM_ACTIVATE, WParam, LParam);
}

void TWin32Window::Notified(WORD Code) {
  if (Code == EN_CHANGE && FParams.Kind == TWindowKind::Edit && !FSettingText)
    FControl.NativeChange();
  else if (Code == BN_CLICKED && FParams.Kind == TWindowKind::Button)
    FControl.NativeClick();
}

LRESULT TWin32Window::ControlColor(HDC Dc) {
  SetTextColor(Dc, IsWindowEnabled(FHandle) ? FTextColor : GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(Dc, FBackColor);
  return reinterpret_cast<LRESULT>(FBackBrush);
}

void TWin32Window::PaintPanel() {
  PAINTSTRUCT Paint;
  const HDC Dc = BeginPaint(FHandle, &Paint);
  RECT Rect;
  GetClientRect(FHandle, &Rect);
  FillRect(Dc, &Rect, FBackBrush);
  if (FParams.BevelOuter == bvLowered || FParams.BevelOuter == bvRaised) {
    DrawEdge(Dc, &Rect, FParams.BevelOuter == bvLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
             BF_RECT | BF_ADJUST);
  }
  const HGDIOBJ Previous = FFont ? SelectObject(Dc, FFont->Handle()) : nullptr;
  SetTextColor(Dc, FTextColor);
  SetBkMode(Dc, TRANSPARENT);
  const std::wstring Caption = Wide(Text());
  const UINT Align = FParams.Alignment == taCenter         ? DT_CENTER
                     : FParams.Alignment == taRightJustify ? DT_RIGHT
                                                           : DT_LEFT;
  DrawTextW(Dc, Caption.c_str(), int(Caption.size()), &Rect,
            Align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (Previous) SelectObject(Dc, Previous);
  EndPaint(FHandle, &Paint);
}

void TWin32Window::PlaceForm(int ClientWidth, int ClientHeight) {
  const DWORD Style = DWORD(GetWindowLongPtrW(FHandle, GWL_STYLE));
  const DWORD ExStyle = DWORD(GetWindowLongPtrW(FHandle, GWL_EXSTYLE));
  RECT Outer{0, 0, Scaled(ClientWidth), Scaled(ClientHeight)};
  AdjustWindowRectEx(&Outer, Style, FALSE, ExStyle);
  const int Width = Outer.right - Outer.left;
  const int Height = Outer.bottom - Outer.top;
  int X = FControl.Left();
  int Y = FControl.Top();
  if (FParams.Position == poScreenCenter) {
    X = (GetSystemMetrics(SM_CXSCREEN) - Width) / 2;
    Y = (GetSystemMetrics(SM_CYSCREEN) - Height) / 2;
  }
  SetWindowPos(FHandle, nullptr, X, Y, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Window::LoadIcons(const std::string& Name) {
  if (Name.empty()) return;
  const HINSTANCE Module = GetModuleHandleW(nullptr);
  const std::wstring Wide = win32::Wide(Name);
  const auto Load = [&](int Size) {
    HANDLE Icon = LoadImageW(Module, Wide.c_str(), IMAGE_ICON, Size, Size, 0);
    if (!Icon) Icon = LoadImageW(nullptr, Wide.c_str(), IMAGE_ICON, Size, Size, LR_LOADFROMFILE);
    // The program's own icon is the window's icon too.
    if (!Icon) Icon = LoadImageW(Module, L"MAINICON", IMAGE_ICON, Size, Size, 0);
    return static_cast<HICON>(Icon);
  };
  FBigIcon = Load(GetSystemMetrics(SM_CXICON));
  FSmallIcon = Load(GetSystemMetrics(SM_CXSMICON));
  if (FBigIcon) SendMessageW(FHandle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(FBigIcon));
  if (FSmallIcon)
    SendMessageW(FHandle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(FSmallIcon));
}

} // namespace forms::win32
