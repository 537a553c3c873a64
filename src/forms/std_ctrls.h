#pragma once

#include "forms/controls.h"

// The single-line edit base. With a window, the window holds text and selection; without one,
// the object does, and paste, copy and cut work on the object as the native edit would.
class TCustomEdit : public TWinControl {
public:
  explicit TCustomEdit(TComponent* AOwner);

  // Settings
  int MaxLength() const { return FMaxLength; } // 0: no limit
  void SetMaxLength(int Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  TImeMode ImeMode() const { return FImeMode; }
  void SetImeMode(TImeMode Value) { FImeMode = Value; }

  // Selection, in characters; SelStart is also the caret.
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int Value);
  void SetSelLength(int Value);
  void SelectAll();
  std::string SelText() const;

  // Clipboard: the same as the messages WM_COPY, WM_CUT and WM_PASTE.
  void CopyToClipboard() { Perform(WM_COPY); }
  void CutToClipboard() { Perform(WM_CUT); }
  void PasteFromClipboard() { Perform(WM_PASTE); }

  TNotifyEvent OnChange;

  // The caption of the label created directly before it in the same parent; none when the
  // control before it is no label.
  std::string AccessibleName() const override;

protected:
  // Fires OnChange; runs after every change of the text, typed, pasted or set.
  virtual void Change();

  void CreateParams(forms::TCreateParams& Params) override;
  void InitializeWnd() override;
  void DestroyWnd() override;
  void DefaultHandler(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void TextChanged() override;
  void NativeTextChanged() override { Change(); }
  // Arrows always; Return and Escape too in a multi-line edit.
  bool WantsKey(Word Key) override;

private:
  // Windowless paste, copy and cut, as the native edit does them.
  void ReplaceSelection(const std::string& Value);
  bool MultiLine();

  int FMaxLength = 0;
  bool FReadOnly = false;
  bool FAutoSelect = true;
  TImeMode FImeMode = imDontCare;
  int FSelStart = 0; // windowless selection
  int FSelLength = 0;
};

class TEdit : public TCustomEdit {
public:
  using TCustomEdit::TCustomEdit;
};

// A push button; OnClick runs when it is pressed.
class TButton : public TWinControl {
public:
  explicit TButton(TComponent* AOwner);

protected:
  void CreateParams(forms::TCreateParams& Params) override;
  // Return presses the focused button.
  bool DialogKey(Word Key, TShiftState Shift) override;
};

// A line of static text; it never takes the focus. With AutoSize (the default) its width follows
// its caption once it has a window that can measure text.
class TLabel : public TWinControl {
public:
  explicit TLabel(TComponent* AOwner);
  bool CanFocus() const override { return false; }
  bool InTabOrder() const override { return false; }

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);

  // What the label shows, for assistive technology: its accessible name is this followed by the
  // caption, when the caption alone would not say it (a time without saying which). Empty: the
  // caption alone.
  const std::string& AccessibleLabel() const { return FAccessibleLabel; }
  void SetAccessibleLabel(const std::string& Value);
  std::string AccessibleName() const override;

protected:
  void CreateParams(forms::TCreateParams& Params) override;
  void InitializeWnd() override;
  void TextChanged() override;
  void FontChanged() override;

private:
  void AdjustBounds();

  bool FAutoSize = true;
  std::string FAccessibleLabel;
};

// A frame with a caption round other controls; no tab stop.
class TGroupBox : public TWinControl {
public:
  explicit TGroupBox(TComponent* AOwner);

protected:
  void CreateParams(forms::TCreateParams& Params) override;
};
