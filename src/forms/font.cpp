/*
 * Copies a font description field by field, with one OnChange at the end.
 */
#include "forms/font.h"

void TFont::Assign(const TFont& Source) {
  if (*this == Source) return;
  FName = Source.FName;
  FHeight = Source.FHeight;
  FColor = Source.FColor;
  FStyle = Source.FStyle;
  FCharset = Source.FCharset;
  if (OnChange) OnChange();
}
