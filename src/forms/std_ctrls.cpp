/*
 * Implements the edit, button, label and group box controls on top of TWinControl. Each picks its
 * kind of native window in CreateParams; the edit and the label bring a new window up to date in
 * InitializeWnd. An edit keeps its selection in its own fields while it has no window and asks the
 * window once there is one, and DestroyWnd carries the selection back. Clipboard messages follow
 * the same split.
 */
#include "forms/std_ctrls.h"

#include "forms/clipbrd.h"

#include <algorithm>

// TCustomEdit

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

void TCustomEdit::SetMaxLength(int Value) {
  FMaxLength = Value;
  if (HandleAllocated()) Handle()->SetMaxLength(Value);
}

void TCustomEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (HandleAllocated()) Handle()->SetReadOnly(Value);
}

int TCustomEdit::SelStart() const {
  if (!HandleAllocated()) return FSelStart;
  int Start = 0, End = 0;
  const_cast<TCustomEdit*>(this)->Handle()->GetSelection(Start, End);
  return Start;
}

int TCustomEdit::SelLength() const {
  if (!HandleAllocated()) return FSelLength;
  int Start = 0, End = 0;
  const_cast<TCustomEdit*>(this)->Handle()->GetSelection(Start, End);
  return End - Start;
}

void TCustomEdit::SetSelStart(int Value) {
  if (HandleAllocated()) return Handle()->SetSelection(Value, Value);
  FSelStart = std::clamp(Value, 0, static_cast<int>(FText.size()));
  FSelLength = 0;
}

// A negative length selects backwards from the start. Without a window the length is cut to fit
// the text: with 10 bytes and a start of 3, lengths from -3 to 7 are kept.
void TCustomEdit::SetSelLength(int Value) {
  const int Start = SelStart();
  if (HandleAllocated()) return Handle()->SetSelection(Start, Start + Value);
  FSelLength = std::clamp(Value, -Start, static_cast<int>(FText.size()) - Start);
}

void TCustomEdit::SelectAll() {
  if (HandleAllocated()) return Handle()->SetSelection(0, -1);
  FSelStart = 0;
  FSelLength = static_cast<int>(FText.size());
}

std::string TCustomEdit::SelText() const {
  const std::string Value = Text();
  int Start = SelStart(), Length = SelLength();
  // A backward selection is turned round first: start 5 with length -2 becomes start 3 with length
  // 2.
  if (Length < 0) {
    Start += Length;
    Length = -Length;
  }
  return Value.substr(std::min<std::size_t>(Start, Value.size()), Length);
}

// An edit is named after the control just before it in its parent's order, and only if that is a
// label; an edit that comes first has an empty name.
std::string TCustomEdit::AccessibleName() const {
  if (!Parent()) return {};
  const TControl* Before = nullptr;
  for (int I = 0; I < Parent()->ControlCount(); ++I) {
    if (Parent()->Controls(I) == this) break;
    Before = Parent()->Controls(I);
  }
  auto* Label = dynamic_cast<const TLabel*>(Before);
  return Label ? Label->AccessibleName() : std::string();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::CreateParams(forms::TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Kind = forms::TWindowKind::Edit;
  Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | (FReadOnly ? ES_READONLY : 0);
  if (Ctl3D())
    Params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    Params.Style |= WS_BORDER;
  Params.ImeMode = FImeMode;
}

void TCustomEdit::InitializeWnd() {
  TWinControl::InitializeWnd();
  Handle()->SetMaxLength(FMaxLength);
  Handle()->SetReadOnly(FReadOnly);
  Handle()->SetSelection(FSelStart, FSelStart + FSelLength);
}

// The selection must be read while the window still exists. It is then fitted to FText as the base
// class leaves it, and the stored length is never negative.
void TCustomEdit::DestroyWnd() {
  int Start = 0, End = 0;
  Handle()->GetSelection(Start, End);
  TWinControl::DestroyWnd();
  FSelStart = std::clamp(Start, 0, static_cast<int>(FText.size()));
  FSelLength = std::clamp(End, FSelStart, static_cast<int>(FText.size())) - FSelStart;
}

bool TCustomEdit::WantsKey(Word Key) {
  switch (Key) {
  case VK_LEFT:
  case VK_RIGHT:
  case VK_UP:
  case VK_DOWN: return true;
  case VK_RETURN:
  case VK_ESCAPE: return MultiLine();
  default: return false;
  }
}

// Builds fresh parameters on every call instead of keeping a flag, so the answer is there before
// any window is; CreateParams must stay free of side effects for this.
bool TCustomEdit::MultiLine() {
  forms::TCreateParams Params;
  CreateParams(Params);
  return (Params.Style & ES_MULTILINE) != 0;
}

void TCustomEdit::WMSetFocus(TMessage& Message) {
  TWinControl::WMSetFocus(Message);
  // The native multi-line edit ignores the framework's select-all on entry.
  if (FAutoSelect && !MultiLine()) SelectAll();
}

void TCustomEdit::TextChanged() {
  if (HandleAllocated()) return; // the window reports its own change
  const int Size = static_cast<int>(FText.size());
  FSelStart = std::min(FSelStart, Size);
  // A selection made backwards has a negative length; it must not reach before the start.
  FSelLength = std::clamp(FSelLength, -FSelStart, Size - FSelStart);
  Change();
}

// Without a window the edit does the clipboard work itself. Copying with nothing selected leaves
// the clipboard as it was, and cutting from a read-only edit copies but removes nothing.
void TCustomEdit::DefaultHandler(TMessage& Message) {
  if (HandleAllocated()) return TWinControl::DefaultHandler(Message);
  switch (Message.Msg) {
  case WM_PASTE:
    if (!FReadOnly && Clipboard().HasFormat(CF_TEXT)) ReplaceSelection(Clipboard().AsText());
    break;
  case WM_COPY:
    if (SelLength() != 0) Clipboard().SetAsText(SelText());
    break;
  case WM_CUT:
    if (SelLength() == 0) break;
    Clipboard().SetAsText(SelText());
    if (!FReadOnly) ReplaceSelection({});
    break;
  default: TWinControl::DefaultHandler(Message); break;
  }
}

void TCustomEdit::ReplaceSelection(const std::string& Value) {
  int Start = FSelStart, Length = FSelLength;
  if (Length < 0) {
    Start += Length;
    Length = -Length;
  }
  std::string Inserted = Value;
  const int Room = static_cast<int>(FText.size()) - Length;
  // Room is the size of the text that stays. With 6 bytes, 2 of them selected, and a limit of 5,
  // Room is 4 and one byte goes in. When the rest alone fills the limit nothing goes in, but the
  // selection is still removed.
  if (FMaxLength > 0) Inserted.resize(std::clamp(FMaxLength - Room, 0, int(Inserted.size())));
  const std::string NewText = FText.substr(0, Start) + Inserted + FText.substr(Start + Length);
  FSelStart = Start + static_cast<int>(Inserted.size());
  FSelLength = 0;
  // The caret has moved by now, but an unchanged text raises no Change.
  if (NewText == FText) return;
  FText = NewText;
  Change();
}

// TButton

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

void TButton::CreateParams(forms::TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Kind = forms::TWindowKind::Button;
}

// Return clicks the button only while it has the focus; otherwise the base class decides.
bool TButton::DialogKey(Word Key, TShiftState Shift) {
  if (Key == VK_RETURN && Focused()) {
    Click();
    return true;
  }
  return TWinControl::DialogKey(Key, Shift);
}

// TLabel

TLabel::TLabel(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 65, 17); }

void TLabel::CreateParams(forms::TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Kind = forms::TWindowKind::Label;
}

void TLabel::SetAutoSize(bool Value) {
  if (Value == FAutoSize) return;
  FAutoSize = Value;
  AdjustBounds();
}

void TLabel::SetAccessibleLabel(const std::string& Value) {
  FAccessibleLabel = Value;
  UpdateAccessibleName();
}

std::string TLabel::AccessibleName() const {
  const std::string Shown = TWinControl::AccessibleName();
  if (FAccessibleLabel.empty()) return Shown;
  return Shown.empty() ? FAccessibleLabel : FAccessibleLabel + " " + Shown;
}

void TLabel::InitializeWnd() {
  TWinControl::InitializeWnd();
  AdjustBounds();
}

void TLabel::TextChanged() {
  TWinControl::TextChanged();
  AdjustBounds();
}

void TLabel::FontChanged() {
  TWinControl::FontChanged();
  AdjustBounds();
}

// The text is measured through the native window, so without one nothing happens and InitializeWnd
// catches up later. A negative measurement leaves the width as it is.
void TLabel::AdjustBounds() {
  if (!FAutoSize || !HandleAllocated()) return;
  const int TextWidth = Handle()->TextWidth(Font(), Text());
  if (TextWidth >= 0) SetWidth(TextWidth);
}

// TGroupBox

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 185, 105); }

void TGroupBox::CreateParams(forms::TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Kind = forms::TWindowKind::GroupBox;
}
