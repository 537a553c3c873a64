#include "forms/box_layout.h"

#include <algorithm>
#include <cstdlib>

namespace forms {

namespace {

int WidthOf(const TRect& R) { return R.Right - R.Left; }
int HeightOf(const TRect& R) { return R.Bottom - R.Top; }

void Move(TRect& R, int Dx, int Dy) {
  R.Left += Dx;
  R.Right += Dx;
  R.Top += Dy;
  R.Bottom += Dy;
}

// How far a span that starts at Start and is Length long must move to lie inside [Low, High):
// to Low when it cannot fit at all.
int IntoRange(int Start, int Length, int Low, int High) {
  if (Start + Length > High) return std::max(Low, High - Length) - Start;
  if (Start < Low) return Low - Start;
  return 0;
}

} // namespace

int TextWidthLimit(const TBoxLayout& Layout, const TRect& Area) {
  const int Around = WidthOf(Layout.Box) - WidthOf(Layout.Text);
  return std::max(WidthOf(Layout.Text), WidthOf(Area) * 3 / 4 - Around);
}

TBoxLayout GrownForText(const TBoxLayout& Layout, int Width, int Height, const TRect& Area) {
  TBoxLayout Grown = Layout;
  const int Dx = std::max(0, Width - WidthOf(Layout.Text));
  const int Dy = std::max(0, Height - HeightOf(Layout.Text));
  Grown.Text.Right += Dx;
  Grown.Text.Bottom += Dy;
  Grown.ClientWidth += Dx;

  if (!Layout.Buttons.empty()) {
    int Left = Layout.Buttons.front().Left;
    int Right = Layout.Buttons.front().Right;
    for (const TRect& Button : Layout.Buttons) {
      Left = std::min(Left, Button.Left);
      Right = std::max(Right, Button.Right);
    }
    // Wine centres the row in the box with its frame, a few pixels off the client's centre;
    // Windows puts it near the right edge.
    const int RightMargin = Layout.ClientWidth - Right;
    const bool Centred = std::abs(Left - RightMargin) < RightMargin;
    const int Shift = Centred ? Dx / 2 : Dx;
    for (TRect& Button : Grown.Buttons) Move(Button, Shift, Dy);
  }

  Grown.Box.Right += Dx;
  Grown.Box.Bottom += Dy;
  Move(Grown.Box, -Dx / 2, -Dy / 2);
  Move(Grown.Box, IntoRange(Grown.Box.Left, WidthOf(Grown.Box), Area.Left, Area.Right),
       IntoRange(Grown.Box.Top, HeightOf(Grown.Box), Area.Top, Area.Bottom));
  return Grown;
}

} // namespace forms
