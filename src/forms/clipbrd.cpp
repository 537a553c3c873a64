#include "forms/clipbrd.h"

#include "forms/native.h"

#include <utility>

bool TClipboard::HasFormat(unsigned Format) const {
  if (Format != CF_TEXT) return false;
  if (FStandIn) return true;
  if (auto* Backend = forms::CurrentBackend()) return Backend->ClipboardHasText();
  return FLocal.has_value();
}

std::string TClipboard::AsText() const {
  // A NUL byte ends the text, as it does on the system clipboard; else the paste rule would vet
  // only the text before it while the field took the whole.
  if (FStandIn) return FStandIn->substr(0, FStandIn->find('\0'));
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

TPastedText::TPastedText(std::string Text) { Clipboard().FStandIn = std::move(Text); }

TPastedText::~TPastedText() { Clipboard().FStandIn.reset(); }
