/*
 * Gives panels a window class of their own and paints them whole: colour first, then bevel, then
 * caption. Erasing is skipped, so all of this happens in Paint, with the brush, font and text
 * colour that TWin32Window holds. A new text invalidates the window so that the caption is drawn
 * again.
 */
#include "forms/win32/panel_window.h"

#include "forms/win32/wide_text.h"

namespace forms::win32 {

namespace {
constexpr const wchar_t* kPanelClass = L"ClockshiftPanel";
} // namespace

TWindowShape TWin32Panel::Shape(const TCreateParams& Params) {
  // No class background: WM_PAINT fills the whole panel with the panel's own colour.
  static const bool Registered = (RegisterOwnClass(kPanelClass, nullptr), true);
  (void)Registered;
  // WS_CLIPCHILDREN keeps the fill in Paint off the panel's child windows.
  return {kPanelClass, ChildStyle(Params) | WS_CLIPCHILDREN, Params.ExStyle};
}

TWin32Panel::TWin32Panel(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params)
    : TWin32Window(Backend, Control, Params, Shape(Params)) {}

void TWin32Panel::SetText(const std::string& Text) {
  TWin32Window::SetText(Text);
  InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT TWin32Panel::HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
  case WM_ERASEBKGND: return 1; // WM_PAINT fills the whole panel
  case WM_PAINT: Paint(); return 0;
  default: return TWin32Window::HandleMessage(Msg, WParam, LParam);
  }
}

void TWin32Panel::Paint() {
  PAINTSTRUCT PaintInfo;
  const HDC Dc = BeginPaint(Handle(), &PaintInfo);
  RECT Rect;
  GetClientRect(Handle(), &Rect);
  FillRect(Dc, &Rect, BackBrush());
  // BF_ADJUST shrinks Rect by the edge just drawn, so the caption is laid out inside the bevel.
  if (Params().BevelOuter == bvLowered || Params().BevelOuter == bvRaised) {
    DrawEdge(Dc, &Rect, Params().BevelOuter == bvLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
             BF_RECT | BF_ADJUST);
  }
  // Until SetFont is first called there is no font, and the DC keeps its default one.
  const HGDIOBJ Previous = Font() ? SelectObject(Dc, Font()->Handle()) : nullptr;
  SetTextColor(Dc, TextColor());
  SetBkMode(Dc, TRANSPARENT);
  const std::wstring Caption = Wide(Text());
  const UINT Align = Params().Alignment == taCenter         ? DT_CENTER
                     : Params().Alignment == taRightJustify ? DT_RIGHT
                                                            : DT_LEFT;
  // DT_VCENTER works only together with DT_SINGLELINE.
  DrawTextW(Dc, Caption.c_str(), int(Caption.size()), &Rect,
            Align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (Previous) SelectObject(Dc, Previous);
  EndPaint(Handle(), &PaintInfo);
}

} // namespace forms::win32
