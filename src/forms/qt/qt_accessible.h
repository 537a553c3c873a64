#pragma once

#include <QAccessibleInterface>
#include <QAccessibleWidget>

namespace forms::qt {

class TEditWidget;

// What assistive technology sees of an edit window: its text, caret and selection, as Qt's own
// line edit interface shows them. A write (AT-SPI's SetTextContents, InsertText, …) reaches the
// control as a paste of that text, so the paste rule decides, as it does for the clipboard;
// a deletion acts as the Delete key would on that range.
class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
  explicit TEditAccessible(TEditWidget* Edit);

  void* interface_cast(QAccessible::InterfaceType Type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text Type) const override;
  void setText(QAccessible::Text Type, const QString& Text) override;

  void selection(int Index, int* Start, int* End) const override;
  int selectionCount() const override;
  void addSelection(int Start, int End) override;
  void removeSelection(int Index) override;
  void setSelection(int Index, int Start, int End) override;
  int cursorPosition() const override;
  void setCursorPosition(int Position) override;
  QString text(int Start, int End) const override;
  int characterCount() const override;
  QRect characterRect(int Offset) const override;
  int offsetAtPoint(const QPoint& Point) const override;
  void scrollToSubstring(int Start, int End) override;
  QString attributes(int Offset, int* Start, int* End) const override;

  void deleteText(int Start, int End) override;
  void insertText(int Offset, const QString& Text) override;
  void replaceText(int Start, int End, const QString& Text) override;

private:
  TEditWidget* Edit() const;
};

// The factory Qt's accessibility asks first: our interface for the edit windows, Qt's own for
// every other widget.
QAccessibleInterface* AccessibleFactory(const QString& ClassName, QObject* Object);

} // namespace forms::qt
