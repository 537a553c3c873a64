/*
 * Turns a font description into a GDI font for one DPI, asking InstalledFace for a face to use,
 * and deletes the font with the object.
 */
#include "forms/win32/gdi_font.h"

#include "forms/win32/font_faces.h"
#include "forms/win32/scaling.h"
#include "forms/win32/wide_text.h"

#include <cwchar>

namespace forms::win32 {

TGdiFont::TGdiFont(const TFont& Font, int Dpi) {
  LOGFONTW Log{};
  Log.lfHeight = Scaled(Font.Height(), Dpi);
  Log.lfWeight = (Font.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
  Log.lfItalic = (Font.Style() & fsItalic) ? TRUE : FALSE;
  Log.lfUnderline = (Font.Style() & fsUnderline) ? TRUE : FALSE;
  Log.lfStrikeOut = (Font.Style() & fsStrikeOut) ? TRUE : FALSE;
  Log.lfCharSet = Font.Charset();
  Log.lfOutPrecision = OUT_DEFAULT_PRECIS;
  Log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  Log.lfQuality = DEFAULT_QUALITY;
  Log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring Face = InstalledFace(Wide(Font.Name()));
  // Copies at most 31 characters into the 32 of lfFaceName; Log starts zeroed, so a longer name is
  // cut but still ends in a null.
  std::wcsncpy(Log.lfFaceName, Face.c_str(), LF_FACESIZE - 1);
  FHandle = CreateFontIndirectW(&Log);
}

TGdiFont::~TGdiFont() {
  if (FHandle) DeleteObject(FHandle);
}

} // namespace forms::win32
