#pragma once

#include "controls/iedit.h"

#include <cstdint>
#include <optional>
#include <string>

enum TplVertAlignment : unsigned char { tvaTop = 0, tvaCenter = 1, tvaBottom = 2 };

// The integer edit whose single line sits at the top, centre or bottom of a field that may be
// taller than a line, between two indents (the native multi-line edit's formatting rectangle).
// Ctrl+A selects all, Ctrl+C/V/X reach the native copy, paste and cut, and a pasted number
// replaces the whole text.
class TVaIEdit : public TIEdit {
public:
  explicit TVaIEdit(TComponent* AOwner);

  TplVertAlignment VertAlignment() const { return FVertAlignment; }
  void SetVertAlignment(TplVertAlignment Value);
  std::int32_t LeftIndent() const { return FLeftIndent; }
  void SetLeftIndent(std::int32_t Value);
  std::int32_t RightIndent() const { return FRightIndent; }
  void SetRightIndent(std::int32_t Value);

protected:
  void CreateParams(forms::TCreateParams& Params) override;
  void CreateWnd() override;
  // Filters before OnKeyPress too, so that the handler sees only what the field takes and
  // Return; the filter after it drops Return.
  void KeyPress(char& Key) override;
  void WMSize(TMessage& Message) override;
  void WMPaste(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;

private:
  void UpdateFormatRect();
  // The number of Text, when the field shows it as itself once it formats it.
  std::optional<std::int64_t> ValueShownAsItself(const std::string& Text) const;

  TplVertAlignment FVertAlignment = tvaTop;
  std::int32_t FLeftIndent = 0;
  std::int32_t FRightIndent = 0;
};
