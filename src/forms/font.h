#pragma once

#include "forms/types.h"

#include <string>

enum TFontStyle : unsigned char { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned char; // bits of TFontStyle

// windows.h defines these as macros of the same values; when it comes first, these step aside.
#ifndef DEFAULT_CHARSET
inline constexpr Byte DEFAULT_CHARSET = 1;
#endif
#ifndef SHIFTJIS_CHARSET
inline constexpr Byte SHIFTJIS_CHARSET = 128;
#endif

// A font description. Height < 0 is the character height in pixels at 96 DPI (the cell without
// internal leading); a backend may scale it. Every change of a value calls OnChange.
class TFont {
public:
  const std::string& Name() const { return FName; } // Shift-JIS
  int Height() const { return FHeight; }
  TColor Color() const { return FColor; }
  TFontStyles Style() const { return FStyle; }
  Byte Charset() const { return FCharset; }

  void SetName(const std::string& Value) { Set(FName, Value); }
  void SetHeight(int Value) { Set(FHeight, Value); }
  void SetColor(TColor Value) { Set(FColor, Value); }
  void SetStyle(TFontStyles Value) { Set(FStyle, Value); }
  void SetCharset(Byte Value) { Set(FCharset, Value); }

  // Copies every value and calls OnChange once when something differs.
  void Assign(const TFont& Source);

  friend bool operator==(const TFont& A, const TFont& B) {
    return A.FName == B.FName && A.FHeight == B.FHeight && A.FColor == B.FColor &&
           A.FStyle == B.FStyle && A.FCharset == B.FCharset;
  }

  std::function<void()> OnChange;

private:
  template <class T> void Set(T& Field, const T& Value) {
    if (Field == Value) return;
    Field = Value;
    if (OnChange) OnChange();
  }

  std::string FName = "Tahoma";
  int FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle = 0;
  Byte FCharset = DEFAULT_CHARSET;
};
