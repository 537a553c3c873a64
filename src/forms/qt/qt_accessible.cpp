/*
 * Lets assistive technology read and edit a TEditWidget through Qt's accessibility interfaces.
 * AccessibleFactory wraps an edit in an adapter, whose methods ask the widget for its current
 * state each time. Insertions and replacements end in replaceText, which selects the range and
 * pastes over it, while deleteText deletes the selection directly. Offsets count QString units,
 * and the end of a range is exclusive.
 */
#include "forms/qt/qt_accessible.h"

#include "forms/qt/qt_edit.h"
#include "forms/qt/qt_text.h"

#include <QFontMetrics>
#include <algorithm>

namespace forms::qt {

TEditAccessible::TEditAccessible(TEditWidget* Edit)
    : QAccessibleWidget(Edit, QAccessible::EditableText) {}

TEditWidget* TEditAccessible::Edit() const { return static_cast<TEditWidget*>(widget()); }

void* TEditAccessible::interface_cast(QAccessible::InterfaceType Type) {
  // The cast to the interface comes before the conversion to void*, since each base may sit at its
  // own address in the object.
  if (Type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (Type == QAccessible::EditableTextInterface)
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(Type);
}

QAccessible::State TEditAccessible::state() const {
  QAccessible::State State = QAccessibleWidget::state();
  State.editable = true;
  State.readOnly = Edit()->isReadOnly();
  State.selectableText = true;
  return State;
}

QString TEditAccessible::text(QAccessible::Text Type) const {
  if (Type == QAccessible::Value) return Edit()->text();
  return QAccessibleWidget::text(Type);
}

void TEditAccessible::setText(QAccessible::Text Type, const QString& Text) {
  if (Type != QAccessible::Value) return QAccessibleWidget::setText(Type, Text);
  replaceText(0, characterCount(), Text);
}

void TEditAccessible::selection(int Index, int* Start, int* End) const {
  *Start = *End = 0;
  // An edit has at most one selection, so only index 0 exists; without one, both ends stay 0.
  if (Index != 0 || !Edit()->hasSelectedText()) return;
  *Start = static_cast<int>(Edit()->selectionStart());
  *End = *Start + static_cast<int>(Edit()->selectionLength());
}

int TEditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

void TEditAccessible::addSelection(int Start, int End) { setSelection(0, Start, End); }

void TEditAccessible::removeSelection(int Index) {
  if (Index == 0) Edit()->deselect();
}

void TEditAccessible::setSelection(int Index, int Start, int End) {
  if (Index == 0) Edit()->setSelection(Start, End - Start);
}

int TEditAccessible::cursorPosition() const { return static_cast<int>(Edit()->cursorPosition()); }

void TEditAccessible::setCursorPosition(int Position) { Edit()->setCursorPosition(Position); }

QString TEditAccessible::text(int Start, int End) const {
  return Edit()->text().mid(Start, End - Start);
}

int TEditAccessible::characterCount() const { return static_cast<int>(Edit()->text().size()); }

// The caret places the line; the advances of the characters before it place the one asked for.
QRect TEditAccessible::characterRect(int Offset) const {
  const QString Text = Edit()->text();
  if (Offset < 0 || Offset >= Text.size()) return {};
  const QFontMetrics Metrics(Edit()->font());
  const QRect Caret = Edit()->CaretRect();
  // Subtracting the width before the caret gives the x where the text starts, even when it is
  // scrolled: with the caret at 50 after 3 characters of 8 pixels, offset 1 gives 50 - 24 + 8 =
  // 34.
  const int X = Caret.center().x() -
                Metrics.horizontalAdvance(Text.left(Edit()->cursorPosition())) +
                Metrics.horizontalAdvance(Text.left(Offset));
  return {Edit()->mapToGlobal(QPoint(X, Caret.top())),
          QSize(Metrics.horizontalAdvance(Text.mid(Offset, 1)), Caret.height())};
}

int TEditAccessible::offsetAtPoint(const QPoint& Point) const {
  return static_cast<int>(Edit()->cursorPositionAt(Edit()->mapFromGlobal(Point)));
}

void TEditAccessible::scrollToSubstring(int Start, int End) {
  // Visiting End first and Start last brings both into view when they fit, and favours Start when
  // they do not.
  Edit()->setCursorPosition(End);
  Edit()->setCursorPosition(Start);
}

QString TEditAccessible::attributes(int Offset, int* Start, int* End) const {
  *Start = *End = Offset;
  return {};
}

void TEditAccessible::deleteText(int Start, int End) {
  // Without a selection del() would remove the character after the caret, so an empty range must
  // stop here.
  if (Edit()->isReadOnly() || Start >= End) return;
  Edit()->setSelection(Start, End - Start);
  Edit()->del();
}

void TEditAccessible::insertText(int Offset, const QString& Text) {
  replaceText(Offset, Offset, Text);
}

void TEditAccessible::replaceText(int Start, int End, const QString& Text) {
  const int Length = characterCount();
  Start = std::clamp(Start, 0, Length);
  // End is clamped against the clamped Start, so the range cannot run backwards: in 5 characters,
  // 3 to 9 becomes 3 to 5, and 3 to 1 becomes 3 to 3, a plain insertion.
  End = std::clamp(End, Start, Length);
  if (Start == End)
    Edit()->setCursorPosition(Start);
  else
    Edit()->setSelection(Start, End - Start);
  // This is an entry from Qt, so exceptions from the edit's handlers have to stop in Guarded.
  Edit()->Guarded([&] { Edit()->Paste(FromQt(Text)); });
}

QAccessibleInterface* AccessibleFactory(const QString&, QObject* Object) {
  if (auto* Edit = dynamic_cast<TEditWidget*>(Object)) return new TEditAccessible(Edit);
  return nullptr;
}

} // namespace forms::qt
