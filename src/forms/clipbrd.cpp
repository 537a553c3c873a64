#include "forms/clipbrd.h"

#include "forms/native.h"

bool TClipboard::HasFormat(unsigned Format) const {
  if (Format != CF_TEXT) return false;
  if (auto* Backend = forms::CurrentBackend()) return Backend->ClipboardHasText();
  return FLocal.has_value();
}

std::string TClipboard::AsText() const {
  if (auto* Backend = forms::CurrentBackend()) return Backend->ClipboardText();
  return FLocal.value_or(std::string());
}

void TClipboard::SetAsText(const std::string& Value) {
  if (auto* Backend = forms::CurrentBackend())
    Backend->SetClipboardText(Value);
  else
    FLocal = Value;
}

void TClipboard::Clear() {
  if (auto* Backend = forms::CurrentBackend())
    Backend->ClearClipboard();
  else
    FLocal.reset();
}

TClipboard& Clipboard() {
  static TClipboard Instance;
  return Instance;
}
