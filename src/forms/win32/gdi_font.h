#pragma once

#include "forms/font.h"

#include <windows.h>

namespace forms::win32 {

// An HFONT made from a font description, deleted with the object.
class TGdiFont {
public:
  // The font at a DPI: its height in pixels at 96 DPI is scaled to it.
  TGdiFont(const TFont& Font, int Dpi);
  ~TGdiFont();
  TGdiFont(const TGdiFont&) = delete;
  TGdiFont& operator=(const TGdiFont&) = delete;

  HFONT Handle() const { return FHandle; }

private:
  HFONT FHandle = nullptr;
};

} // namespace forms::win32
