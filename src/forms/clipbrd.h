#pragma once

#include <optional>
#include <string>

// The system clipboard, text only. Without a backend it is a clipboard of this process alone.
class TClipboard {
public:
  // Only CF_TEXT is known: whether the clipboard offers text.
  bool HasFormat(unsigned Format) const;
  // The clipboard text, Shift-JIS; empty when there is none.
  std::string AsText() const;
  void SetAsText(const std::string& Value);
  // Empties the clipboard, so that HasFormat(CF_TEXT) is false.
  void Clear();

private:
  std::optional<std::string> FLocal; // windowless clipboard
};

TClipboard& Clipboard();
