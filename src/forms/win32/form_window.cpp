#include "forms/win32/form_window.h"

#include "forms/forms.h"
#include "forms/frame_hints.h"
#include "forms/win32/wide_text.h"
#include "forms/win32/win32_backend.h"

#include <vector>

namespace forms::win32 {

namespace {

constexpr const wchar_t* kFormClass = L"ClockshiftForm";

// The frame that the form's border style and icons decide (forms/frame_hints.h), in Windows'
// styles; a dialog and a tool window add their own edges.
TWindowShape FrameShape(const TCreateParams& Params) {
  const TFrameHints Hints = FrameHints(Params.BorderStyle, Params.BorderIcons);
  TWindowShape Frame{kFormClass, 0, 0};
  Frame.Style |= Hints.Caption ? WS_CAPTION : WS_POPUP;
  if (Hints.SystemMenu) Frame.Style |= WS_SYSMENU;
  if (Hints.MinimizeBox) Frame.Style |= WS_MINIMIZEBOX;
  if (Hints.MaximizeBox) Frame.Style |= WS_MAXIMIZEBOX;
  if (Hints.Resizable) Frame.Style |= WS_THICKFRAME;
  if (Params.BorderStyle == bsDialog) {
    Frame.Style |= WS_POPUP | DS_MODALFRAME;
    Frame.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
  }
  if (Params.BorderStyle == bsToolWindow) Frame.ExStyle |= WS_EX_TOOLWINDOW;
  return Frame;
}

} // namespace

TWindowShape TWin32Form::Shape(const TCreateParams& Params) {
  static const bool Registered =
      (RegisterOwnClass(kFormClass, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), true);
  (void)Registered;
  TWindowShape Form = FrameShape(Params);
  Form.Style |= (Params.Style & ~(WS_VISIBLE | WS_CHILD)) | WS_CLIPCHILDREN;
  Form.ExStyle |= Params.ExStyle;
  return Form;
}

TWin32Form::TWin32Form(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params)
    : TWin32Window(Backend, Control, Params, Shape(Params)) {
  Place(Params.Width, Params.Height);
  LoadIcons(Params.Icon);
}

TWin32Form::~TWin32Form() {
  // The window goes before the icons that it shows.
  DestroyNow();
  if (FBigIcon) DestroyIcon(FBigIcon);
  if (FSmallIcon) DestroyIcon(FSmallIcon);
}

void TWin32Form::SetBounds(const TRect& Bounds) {
  if (FKeepPlace) return;
  Place(Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top);
}

void TWin32Form::SetVisible(bool Visible) {
  if (!Visible) return TWin32Window::SetVisible(false);
  ShowWindow(Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(Handle());
}

void TWin32Form::DefaultHandler(TMessage& Message) {
  // A form closes through the form library, never by DefWindowProc's DestroyWindow.
  if (Message.Msg == WM_CLOSE) return;
  TWin32Window::DefaultHandler(Message);
}

LRESULT TWin32Form::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_CLOSE:
  case WM_NEXTDLGCTL: return ToControl(Msg, WParam, LParam);
  case WM_ACTIVATE: return Activate(WParam, LParam);
  case WM_DPICHANGED: DpiChanged(HIWORD(WParam), *reinterpret_cast<const RECT*>(LParam)); return 0;
  case WM_SETTINGCHANGE:
    if (Backend().OnSettingChange) Backend().OnSettingChange();
    break;
  default: break;
  }
  return TWin32Window::HandleMessage(Msg, WParam, LParam);
}

LRESULT TWin32Form::Activate(WPARAM WParam, LPARAM LParam) {
  // DefWindowProc would put the focus on the form itself; the control that had it gets it back.
  if (LOWORD(WParam) != WA_INACTIVE && !HIWORD(WParam)) {
    TForm* Form = dynamic_cast<TForm*>(&Control());
    if (Form && Form->ActiveControl() && Form->ActiveControl()->CanFocus()) {
      Form->ActiveControl()->SetFocus();
      return 0;
    }
  }
  return CallNative(WM_ACTIVATE, WParam, LParam);
}

void TWin32Form::DpiChanged(int NewDpi, const RECT& Suggested) {
  std::vector<TWin32Window*> Windows{this};
  EnumChildWindows(
      Handle(),
      [](HWND Child, LPARAM Found) {
        if (TWin32Window* Window = FromHandle(Child))
          reinterpret_cast<std::vector<TWin32Window*>*>(Found)->push_back(Window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&Windows));
  // Every window measures at the new scale before any control lays itself out again; the form
  // takes the place Windows suggests, then each child its bounds and font at the new scale.
  for (TWin32Window* Window : Windows) Window->SetDpi(NewDpi);
  LoadIcons(Params().Icon);
  SetWindowPos(Handle(), nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
               Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // A control may destroy windows as it lays itself out: each is looked up again. The form comes
  // last and keeps the suggested place.
  std::vector<HWND> Children;
  for (TWin32Window* Window : Windows)
    if (Window != this) Children.push_back(Window->Handle());
  for (const HWND Child : Children)
    if (TWin32Window* Window = FromHandle(Child)) Window->Control().NativeScaleChanged();
  FKeepPlace = true;
  struct TRelease {
    bool& Flag;
    ~TRelease() { Flag = false; }
  } const Release{FKeepPlace};
  Control().NativeScaleChanged();
}

void TWin32Form::Place(int ClientWidth, int ClientHeight) {
  const DWORD Style = DWORD(GetWindowLongPtrW(Handle(), GWL_STYLE));
  const DWORD ExStyle = DWORD(GetWindowLongPtrW(Handle(), GWL_EXSTYLE));
  RECT Outer{0, 0, Scaled(ClientWidth), Scaled(ClientHeight)};
  AdjustWindowRectExForDpi(&Outer, Style, FALSE, ExStyle, UINT(Dpi()));
  const int Width = Outer.right - Outer.left;
  const int Height = Outer.bottom - Outer.top;
  int X = Control().Left();
  int Y = Control().Top();
  if (Params().Position == poScreenCenter) {
    X = (GetSystemMetrics(SM_CXSCREEN) - Width) / 2;
    Y = (GetSystemMetrics(SM_CYSCREEN) - Height) / 2;
  }
  SetWindowPos(Handle(), nullptr, X, Y, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Form::LoadIcons(const std::string& Name) {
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
  // The sizes of the window's DPI; the icons shown before go once the new ones are in place.
  const HICON Big = Load(GetSystemMetricsForDpi(SM_CXICON, UINT(Dpi())));
  const HICON Small = Load(GetSystemMetricsForDpi(SM_CXSMICON, UINT(Dpi())));
  if (Big) SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Big));
  if (Small) SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(Small));
  for (HICON* Held : {&FBigIcon, &FSmallIcon}) {
    const HICON Now = Held == &FBigIcon ? Big : Small;
    if (*Held && *Held != Now) DestroyIcon(*Held);
    *Held = Now;
  }
}

} // namespace forms::win32
