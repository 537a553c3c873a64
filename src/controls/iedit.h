#pragma once

#include "controls/number_reading.h"
#include "forms/std_ctrls.h"

#include <cstdint>
#include <string>

// An edit field holding one signed 64-bit integer, Suji, shown right-aligned through the edit
// picture Mask. Only digits and picture punctuation can be typed, only text that reads as a
// number can be pasted; the value is re-read and re-formatted whenever the field gains or loses
// the focus, and a text whose number does not fit 64 bits falls back to the last value read.
class TIEdit : public TCustomEdit {
public:
  explicit TIEdit(TComponent* AOwner);

  // Value: every read re-reads the text, and may rewrite it (fallback).
  std::int64_t Suji() { return GetSuji(); }
  std::int64_t GetSuji();
  void SetSuji(std::int64_t Value);

  // Picture: filtered to the picture alphabet; also sets MaxLength and re-formats the value.
  const std::string& Mask() const { return FMask; }
  void SetMask(const std::string& Value);

  // Stored only; the next read of Suji uses it.
  TCastMode CastMode() const { return FCastMode; }
  void SetCastMode(TCastMode Value) { FCastMode = Value; }

  // Asked, with CanClose arriving as true, whether the field may lose the focus.
  TCloseQueryEvent OnExitQuery;
  bool DoExitQuery();

protected:
  void CreateParams(forms::TCreateParams& Params) override;
  // After OnKeyPress, whatever the handler made of the key, a character that is no number key
  // becomes 0 (unless the field is read-only).
  void KeyPress(char& Key) override;
  // The characters a number is typed with: digits, the picture's punctuation, Backspace,
  // Escape, and the minus sign where the picture has one.
  bool IsNumberKey(char Key) const;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMPaste(TMessage& Message) override;

private:
  std::string FMask = "ZZ9";
  bool FSujiValid = true;
  TCastMode FCastMode = cmRound;
  std::int64_t FLastSuji = 0;
};
