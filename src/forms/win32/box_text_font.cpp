#include "forms/win32/box_text_font.h"

#include "forms/box_layout.h"
#include "forms/forms.h"
#include "forms/win32/font_faces.h"
#include "forms/win32/window_dc.h"
#include "forms/win32/window_text.h"

#include <cwchar>
#include <string>
#include <vector>

namespace forms::win32 {

namespace {

constexpr int kTextId = 0xFFFF; // the message box's text, on Windows and Wine alike
constexpr const wchar_t* kSelf = L"ClockshiftBoxTextFont";

thread_local TBoxTextFont* Watching = nullptr;

// Whether Font has a glyph of its own for every letter of Text; line ends and tabs need none.
bool HasEveryLetter(HDC Dc, HFONT Font, const std::wstring& Text) {
  const HGDIOBJ Old = SelectObject(Dc, Font);
  std::vector<WORD> Glyphs(Text.size());
  const bool Read = GetGlyphIndicesW(Dc, Text.c_str(), int(Text.size()), Glyphs.data(),
                                     GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR;
  SelectObject(Dc, Old);
  if (!Read) return false;
  for (std::size_t I = 0; I < Text.size(); ++I)
    if (Text[I] >= L' ' && Glyphs[I] == 0xFFFF) return false;
  return true;
}

// The size the static control Text needs for its text in Font, wrapped at Limit pixels.
SIZE TextSize(HDC Dc, HFONT Font, HWND Text, const std::wstring& Letters, int Limit) {
  const LONG Style = GetWindowLongW(Text, GWL_STYLE);
  // As a static control draws its text.
  UINT Format = DT_CALCRECT | DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK;
  if (Style & SS_NOPREFIX) Format |= DT_NOPREFIX;
  if (Style & SS_EDITCONTROL) Format |= DT_EDITCONTROL;
  const HGDIOBJ Old = SelectObject(Dc, Font);
  RECT Needed{0, 0, Limit, 0};
  DrawTextW(Dc, Letters.c_str(), int(Letters.size()), &Needed, Format);
  SelectObject(Dc, Old);
  return {Needed.right - Needed.left, Needed.bottom - Needed.top};
}

TRect FromRect(const RECT& R) { return {int(R.left), int(R.top), int(R.right), int(R.bottom)}; }

TRect ClientRectOf(HWND Child, HWND Parent) {
  RECT R{};
  GetWindowRect(Child, &R);
  MapWindowPoints(nullptr, Parent, reinterpret_cast<POINT*>(&R), 2);
  return FromRect(R);
}

void Place(HWND Window, const TRect& R) {
  SetWindowPos(Window, nullptr, R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<HWND> VisibleButtons(HWND Box) {
  std::vector<HWND> Buttons;
  for (HWND Child = GetWindow(Box, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT)) {
    wchar_t Class[8] = {};
    GetClassNameW(Child, Class, 8);
    // The box itself shows only later, so IsWindowVisible would say no to every child.
    const bool Shown = (GetWindowLongW(Child, GWL_STYLE) & WS_VISIBLE) != 0;
    if (_wcsicmp(Class, L"Button") == 0 && Shown) Buttons.push_back(Child);
  }
  return Buttons;
}

} // namespace

TBoxTextFont::TBoxTextFont()
    : FHook(SetWindowsHookExW(WH_CBT, &WatchCreation, nullptr, GetCurrentThreadId())),
      FOuter(Watching) {
  Watching = this;
}

TBoxTextFont::~TBoxTextFont() {
  if (FHook) UnhookWindowsHookEx(FHook);
  Watching = FOuter;
  if (FFont) DeleteObject(FFont);
}

LRESULT CALLBACK TBoxTextFont::WatchCreation(int Code, WPARAM WParam, LPARAM LParam) {
  TBoxTextFont* Self = Watching;
  if (Code == HCBT_CREATEWND && Self && Self->FHook) {
    const HWND Window = reinterpret_cast<HWND>(WParam);
    wchar_t Class[8] = {};
    GetClassNameW(Window, Class, 8);
    // The first dialog after the hook is the box: take its messages until it has laid itself
    // out, and watch nothing more.
    if (std::wcscmp(Class, L"#32770") == 0) {
      SetPropW(Window, kSelf, Self);
      Self->FBoxProc = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoxProc)));
      UnhookWindowsHookEx(Self->FHook);
      Self->FHook = nullptr;
    }
  }
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

LRESULT CALLBACK TBoxTextFont::BoxProc(HWND Box, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* Self = static_cast<TBoxTextFont*>(GetPropW(Box, kSelf));
  const LRESULT Result = CallWindowProcW(Self->FBoxProc, Box, Msg, WParam, LParam);
  if (Msg == WM_INITDIALOG) Application->Guarded(Application, [&] { Self->Refit(Box); });
  if (Msg == WM_NCDESTROY) RemovePropW(Box, kSelf);
  return Result;
}

void TBoxTextFont::Refit(HWND Box) {
  const HWND Text = GetDlgItem(Box, kTextId);
  if (!Text) return;
  const std::wstring Letters = WindowText(Text);
  const auto Font = reinterpret_cast<HFONT>(SendMessageW(Text, WM_GETFONT, 0, 0));
  const TWindowDc Dc(Text);
  LOGFONTW Log{};
  if (!Font || HasEveryLetter(Dc.Dc(), Font, Letters) || !GetObjectW(Font, sizeof Log, &Log))
    return;
  // The system's height and weight, scaled for the box's monitor already; a Japanese face, or
  // where none of ours is installed whatever face the font mapper finds for Shift-JIS.
  Log.lfCharSet = SHIFTJIS_CHARSET;
  std::wcsncpy(Log.lfFaceName, InstalledJapaneseUiFace().c_str(), LF_FACESIZE - 1);
  FFont = CreateFontIndirectW(&Log);
  if (!FFont || !HasEveryLetter(Dc.Dc(), FFont, Letters)) return;

  MONITORINFO Info{};
  Info.cbSize = sizeof Info;
  GetMonitorInfoW(MonitorFromWindow(Box, MONITOR_DEFAULTTONEAREST), &Info);
  const TRect Area = FromRect(Info.rcWork);

  RECT BoxRect{}, Client{};
  GetWindowRect(Box, &BoxRect);
  GetClientRect(Box, &Client);
  const std::vector<HWND> Buttons = VisibleButtons(Box);
  TBoxLayout Layout{FromRect(BoxRect), int(Client.right), ClientRectOf(Text, Box), {}};
  for (const HWND Button : Buttons) Layout.Buttons.push_back(ClientRectOf(Button, Box));

  const SIZE Needed = TextSize(Dc.Dc(), FFont, Text, Letters, TextWidthLimit(Layout, Area));
  const TBoxLayout Grown = GrownForText(Layout, Needed.cx, Needed.cy, Area);

  SendMessageW(Text, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), FALSE);
  Place(Box, Grown.Box);
  Place(Text, Grown.Text);
  for (std::size_t I = 0; I < Buttons.size(); ++I) Place(Buttons[I], Grown.Buttons[I]);
}

} // namespace forms::win32
