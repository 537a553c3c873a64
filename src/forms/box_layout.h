#pragma once

#include "forms/types.h"

#include <vector>

namespace forms {

// Where a message box's parts are: the box in screen pixels, its text and buttons in the box's
// client pixels.
struct TBoxLayout {
  TRect Box;
  int ClientWidth = 0;
  TRect Text;
  std::vector<TRect> Buttons;

  friend bool operator==(const TBoxLayout&, const TBoxLayout&) = default;
};

// The widest the text may become before it wraps: as wide as it is now, or as wide as a box of
// three quarters of Area (the work area of the box's monitor) leaves it, whichever is more.
int TextWidthLimit(const TBoxLayout& Layout, const TRect& Area);

// The box laid out again for a text that needs Width x Height pixels, after its font changed.
// The text's rectangle and the box grow where the text needs more and never shrink; the buttons
// stay below the text, centred if they were nearer the centre than the right edge and else as
// far from the right edge as they were; the
// box keeps its centre, moved as little as it takes to stay inside Area.
TBoxLayout GrownForText(const TBoxLayout& Layout, int Width, int Height, const TRect& Area);

} // namespace forms
