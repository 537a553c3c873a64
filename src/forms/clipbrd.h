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

  // True while a TPastedText offers its text in place of the clipboard's.
  bool HasStandIn() const { return FStandIn.has_value(); }

private:
  friend class TPastedText;
  std::optional<std::string> FLocal;   // windowless clipboard
  std::optional<std::string> FStandIn; // see TPastedText
};

TClipboard& Clipboard();

// For its lifetime the clipboard offers Text, and only Text, to whoever reads it: a text that
// reaches an edit from outside its keys (assistive technology, another program's WM_SETTEXT) is
// handed to the control as WM_PASTE of that text, so the paste rule decides it as it decides the
// clipboard's. The system clipboard itself stays untouched. Not nested.
class TPastedText {
public:
  explicit TPastedText(std::string Text);
  ~TPastedText();
  TPastedText(const TPastedText&) = delete;
  TPastedText& operator=(const TPastedText&) = delete;
};
