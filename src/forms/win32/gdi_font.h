#pragma once

#include "forms/font.h"

#include <windows.h>

namespace forms::win32 {

// An HFONT made from a font description, deleted with the object.
class TGdiFont {
public:
  explicit TGdiFont(const TFont& Font);
  ~TGdiFont();
  TGdiFont(const TGdiFont&) = delete;
  TGdiFont& operator=(const TGdiFont&) = delete;

  HFONT Handle() const { return FHandle; }

private:
  HFONT FHandle = nullptr;
};

// A colour of the form library as a COLORREF; system colours are looked up.
COLORREF ColorRef(TColor Color);

} // namespace forms::win32
