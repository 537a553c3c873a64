/*
 * The edit's text holds the current value: reads parse and cast it, writes format it through
 * FMask. Focus and mask changes run a read then a write, which normalizes the display. FLastSuji,
 * updated by successful reads alone, stands in when the cast fails.
 */
#include "controls/iedit.h"

#include "controls/edit_picture.h"
#include "forms/clipbrd.h"
#include "forms/control_chars.h"
#include "forms/dialogs.h"
#include "rtl/errors.h"

TIEdit::TIEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  SetImeMode(imClose);
  SetWidth(30);
  SetMaxLength(3);
  SetSuji(0);
}

std::int64_t TIEdit::GetSuji() {
  FSujiValid = true;
  std::int64_t Value = 0;
  try {
    Value = CastSuji(TextToNumber(Text()), FCastMode);
  } catch (const EInvalidOp&) {
    Value = FLastSuji;
    FSujiValid = false;
  } catch (const ERangeError&) {
    Value = FLastSuji;
    FSujiValid = false;
  }
  if (FSujiValid) {
    FLastSuji = Value;
    return Value;
  }
  SetSuji(FLastSuji);
  return FLastSuji;
}

void TIEdit::SetSuji(std::int64_t Value) {
  const std::string Shown = FormatByMask(FMask, static_cast<double>(Value));
  // Leading picture blanks would use up MaxLength: 5 under "ZZ9" formats with two blanks but is
  // stored as "5".
  std::size_t Start = 0;
  while (Start < Shown.size() && static_cast<unsigned char>(Shown[Start]) <= 0x20) ++Start;
  SetText(Shown.substr(Start));
}

void TIEdit::SetMask(const std::string& Value) {
  const std::string Filtered = CleanMask(Value);
  SetMaxLength(static_cast<int>(Filtered.size()));
  FMask = Filtered;
  // A narrower picture cuts high digits for good: 1234 under "ZZ9" becomes 234.
  SetSuji(GetSuji());
}

bool TIEdit::DoExitQuery() {
  bool CanClose = true;
  if (OnExitQuery) OnExitQuery(this, CanClose);
  return CanClose;
}

void TIEdit::CreateParams(forms::TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  Params.Style |= ES_MULTILINE | ES_RIGHT;
}

void TIEdit::KeyPress(char& Key) {
  TCustomEdit::KeyPress(Key);
  if (!ReadOnly() && !IsNumberKey(Key)) Key = 0;
}

bool TIEdit::IsNumberKey(char Key) const {
  // The range '.' to ':' spans '.', '/', the digits and ':'.
  return Key == ',' || (Key >= '.' && Key <= ':') || Key == '\\' || Key == kBackspaceChar ||
         Key == kEscapeChar || (Key == '-' && FMask.find('-') != std::string::npos);
}

void TIEdit::WMSetFocus(TMessage& Message) {
  TCustomEdit::WMSetFocus(Message);
  SetSuji(GetSuji());
  if (!ReadOnly() && AutoSelect()) SelectAll();
}

void TIEdit::WMKillFocus(TMessage& Message) {
  // Normalizes first, so OnExitQuery sees the re-formatted text; a refusal takes the focus back.
  SetSuji(GetSuji());
  if (DoExitQuery())
    TCustomEdit::WMKillFocus(Message);
  else
    SetNativeFocus();
}

void TIEdit::WMPaste(TMessage& Message) {
  if (!Clipboard().HasFormat(CF_TEXT)) return;
  int ErrorPos = 0;
  // "1,234" stops at the comma with ErrorPos 2, so it beeps.
  ParseDecimal(Clipboard().AsText(), ErrorPos);
  if (ErrorPos == 0)
    DefaultHandler(Message);
  else
    forms::MessageBeep(MB_OK);
}
