#include "forms/frame_hints.h"

namespace forms {

TFrameHints FrameHints(TFormBorderStyle Style, TBorderIcons Icons) {
  if (Style == bsNone) return {};
  TFrameHints Hints;
  Hints.Caption = true;
  Hints.SystemMenu = (Icons & 1u << biSystemMenu) != 0;
  // Only the two ordinary frames have the boxes, and only beside the window menu; a dialog
  // and a tool window never do, whatever their icons say.
  const bool Boxes = Hints.SystemMenu && (Style == bsSingle || Style == bsSizeable);
  Hints.MinimizeBox = Boxes && (Icons & 1u << biMinimize) != 0;
  Hints.Resizable = Style == bsSizeable;
  Hints.MaximizeBox = Boxes && (Icons & 1u << biMaximize) != 0;
  return Hints;
}

} // namespace forms
