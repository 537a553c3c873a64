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

} // namespace forms::win32
