#include "controls/va_edit.h"

#include "controls/edit_picture.h"
#include "forms/clipbrd.h"
#include "forms/control_chars.h"
#include "forms/dialogs.h"
#include "rtl/checked.h"
#include "rtl/errors.h"

namespace {

// The formatting rectangle in the client area R of height H for the text height TH; every
// addition and subtraction is checked and throws EIntOverflow.
TRect FormatRectFor(const TRect& R, std::int32_t H, std::int32_t TH, TplVertAlignment Alignment,
                    bool Ctl3D, std::int32_t LeftIndent, std::int32_t RightIndent) {
  const std::int32_t M = Ctl3D ? 1 : 2;
  std::int32_t Y;
  switch (Alignment) {
  case tvaCenter: Y = CheckedAdd(CheckedSub(H, TH) / 2, R.Top); break;
  case tvaBottom: Y = CheckedSub(CheckedSub(CheckedAdd(R.Top, H), TH), M); break;
  default: Y = M; break;
  }
  TRect F;
  F.Top = Y;
  F.Bottom = CheckedAdd(Y, TH);
  F.Right = CheckedSub(R.Right, RightIndent);
  F.Left = CheckedAdd(LeftIndent, R.Left);
  return F;
}

} // namespace

TVaIEdit::TVaIEdit(TComponent* AOwner) : TIEdit(AOwner) {}

void TVaIEdit::SetVertAlignment(TplVertAlignment Value) {
  if (Value == FVertAlignment) return;
  FVertAlignment = Value;
  RecreateWnd();
}

void TVaIEdit::SetLeftIndent(std::int32_t Value) {
  if (Value == FLeftIndent) return;
  FLeftIndent = Value;
  UpdateFormatRect();
}

void TVaIEdit::SetRightIndent(std::int32_t Value) {
  if (Value == FRightIndent) return;
  FRightIndent = Value;
  UpdateFormatRect();
}

void TVaIEdit::CreateParams(forms::TCreateParams& Params) {
  TIEdit::CreateParams(Params);
  Params.Style |= ES_MULTILINE | ES_RIGHT | ES_WANTRETURN;
  Params.Style &= ~ES_AUTOVSCROLL;
}

void TVaIEdit::CreateWnd() {
  TIEdit::CreateWnd();
  UpdateFormatRect();
}

void TVaIEdit::UpdateFormatRect() {
  // Without a backend or a parent window there is nothing to lay out; the rectangle follows when
  // the window is created.
  forms::TNativeWindow* Window = Handle();
  if (!Window) return;
  const TRect R = Window->ClientRect();
  // The height step needs no measurement, so it is checked before the text is measured.
  const std::int32_t H = CheckedSub(R.Bottom, R.Top);
  const std::int32_t TH = Window->TextHeight(Font(), "Hg");
  Window->SetFormatRect(
      FormatRectFor(R, H, TH, FVertAlignment, Ctl3D(), FLeftIndent, FRightIndent));
}

void TVaIEdit::KeyPress(char& Key) {
  if (ReadOnly()) return TIEdit::KeyPress(Key);
  if (Key == kCtrlA) {
    SelectAll();
    Key = 0;
  } else {
    const bool ClipboardKey = Key == kCtrlC || Key == kCtrlV || Key == kCtrlX;
    const bool Kept = IsNumberKey(Key) || Key == kReturnChar || ClipboardKey;
    if (!Kept) Key = 0;
    // Copy, paste and cut go straight to the native edit, unseen by OnKeyPress.
    if (ClipboardKey) return;
  }
  TIEdit::KeyPress(Key);
}

void TVaIEdit::WMSize(TMessage& Message) {
  TIEdit::WMSize(Message);
  UpdateFormatRect();
}

void TVaIEdit::CMFontChanged(TMessage& Message) {
  TIEdit::CMFontChanged(Message);
  UpdateFormatRect();
}

// The whole text is replaced, so the paste must leave a number that the picture can show as
// itself: otherwise the next re-format would silently change it (a lost sign, lost digits).
// A text longer than the field is placed as the field shows its number: a native edit cuts or
// chokes on a text of tens of thousands of characters, and the value stays the same.
void TVaIEdit::WMPaste(TMessage&) {
  if (ReadOnly()) return;
  if (!Clipboard().HasFormat(CF_TEXT)) return;
  const std::string Pasted = Clipboard().AsText();
  int ErrorPos = 0;
  ParseDecimal(Pasted, ErrorPos);
  const std::optional<std::int64_t> Value =
      ErrorPos == 0 ? ValueShownAsItself(Pasted) : std::nullopt;
  if (!Value) {
    forms::MessageBeep(MB_OK);
    return;
  }
  if (MaxLength() > 0 && Pasted.size() > static_cast<std::size_t>(MaxLength()))
    SetSuji(*Value);
  else
    SetText(Pasted);
}

std::optional<std::int64_t> TVaIEdit::ValueShownAsItself(const std::string& Text) const {
  std::int64_t Value;
  try {
    Value = CastSuji(TextToNumber(Text), CastMode());
  } catch (const EInvalidOp&) {
    return std::nullopt;
  }
  const std::string Shown = FormatByMask(Mask(), static_cast<double>(Value));
  try {
    if (CastSuji(TextToNumber(Shown), CastMode()) == Value) return Value;
  } catch (const EInvalidOp&) {}
  return std::nullopt;
}
