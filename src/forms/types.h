/*
 * Holds the plain values that controls, forms and window code pass to each other, with no code
 * beyond small inline helpers. Sets of flags come in two shapes: TShiftState hides its bits in a
 * class, while TBorderIcons and TMsgDlgButtons are bare unsigned masks, for which the user shifts
 * 1 by the enumerator. Key and close events take their second argument by reference, so what a
 * handler writes there is seen by whoever fired the event.
 */
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>

// Basic types and event shapes of the form library.

class TObject;

using Word = std::uint16_t;
using Byte = std::uint8_t;

// Pixels, client coordinates, Right and Bottom exclusive (as RECT).
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  // Compares all four edges, so two empty rectangles at different places are not equal.
  friend bool operator==(const TRect&, const TRect&) = default;
};

enum TShiftStateItem : unsigned char {
  ssShift,
  ssAlt,
  ssCtrl,
  ssLeft,
  ssRight,
  ssMiddle,
  ssDouble
};

// The modifier keys and mouse buttons held during an event.
class TShiftState {
public:
  constexpr TShiftState() = default;
  constexpr TShiftState(std::initializer_list<TShiftStateItem> Items) {
    // Naming an item twice does no harm; {ssShift, ssCtrl} gives 1 | 4 = 5.
    for (auto Item : Items) FBits |= Bit(Item);
  }

  constexpr bool Contains(TShiftStateItem Item) const { return (FBits & Bit(Item)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr TShiftState& Include(TShiftStateItem Item) {
    FBits |= Bit(Item);
    return *this;
  }
  // Equality is exact: Shift with the left button (1 | 8 = 9) does not equal {ssShift}. Use
  // Contains to ask about one item whatever else is held.
  friend constexpr bool operator==(TShiftState, TShiftState) = default;

private:
  static constexpr unsigned Bit(TShiftStateItem Item) { return 1u << Item; }
  unsigned FBits = 0;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

// Colours as 0x00BBGGRR; the cl* values above 0x80000000 are system colours, whose low byte is
// the number Windows gives the element (COLOR_*).
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clWindow = 0x80000005;
// Tests the top bit alone: clBtnFace (0x8000000F) is a system colour, clRed (0x0000FF) is not.
inline constexpr bool IsSystemColor(TColor Color) { return (Color & 0x80000000u) != 0; }

enum TAlign : unsigned char { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TBevelCut : unsigned char { bvNone, bvLowered, bvRaised, bvSpace };
enum TAlignment : unsigned char { taLeftJustify, taRightJustify, taCenter };
enum TFormBorderStyle : unsigned char { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };
enum TBorderIcon : unsigned char { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = unsigned; // bits 1 << TBorderIcon
// 1 | 2 | 4 = 7; biHelp, bit 8, has to be asked for.
inline constexpr TBorderIcons kDefaultBorderIcons =
    1u << biSystemMenu | 1u << biMinimize | 1u << biMaximize;
enum TPosition : unsigned char { poDesigned, poDefault, poScreenCenter };
enum TImeMode : unsigned char {
  imDisable,
  imClose,
  imOpen,
  imDontCare,
  imSAlpha,
  imAlpha,
  imHira,
  imSKata,
  imKata,
  imChinese,
  imSHanguel,
  imHanguel
};

enum TMsgDlgType : unsigned char { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned char { mbYes, mbNo, mbOK, mbCancel };
using TMsgDlgButtons = unsigned; // bits 1 << TMsgDlgBtn

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
