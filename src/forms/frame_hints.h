#pragma once

#include "forms/types.h"

namespace forms {

// What a top-level window's frame offers. Decided here once from the form's border style and
// border icons; each backend only turns it into its window system's styles or hints.
struct TFrameHints {
  bool Caption = false;    // a title bar
  bool SystemMenu = false; // the window menu and the close button
  bool MinimizeBox = false;
  bool MaximizeBox = false;
  bool Resizable = false; // a sizing border; without it the size is fixed and nothing maximizes

  friend bool operator==(const TFrameHints&, const TFrameHints&) = default;
};

TFrameHints FrameHints(TFormBorderStyle Style, TBorderIcons Icons);

// A message box: a fixed-size dialog with a title bar and a close button, never larger.
inline TFrameHints MessageBoxFrameHints() { return FrameHints(bsDialog, 1u << biSystemMenu); }

} // namespace forms
