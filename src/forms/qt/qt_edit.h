#pragma once

#include "forms/qt/qt_peer.h"
#include "forms/qt/qt_window.h"

#include <QLineEdit>
#include <QMenu>
#include <optional>
#include <string>

namespace forms::qt {

// The native edit: a QLineEdit that behaves as a Windows edit window. Every key that makes a
// character goes through KeyPress first; every paste (keys, context menu, middle button, drop)
// goes through the control's WM_PASTE; the input method stays off when ImeMode closes it.
class TEditWidget : public TPeer<QLineEdit> {
public:
  TEditWidget(TWinControl& Control, bool ImeOff, QWidget* Parent);

  // The edit's limit for typing and pasting (not for texts set by the program); 0: none.
  void SetLimit(int Value) { FLimit = Value; }
  void SetEditReadOnly(bool Value);
  // What a paste inserts now: the stand-in text of Paste, else the clipboard text.
  std::string PasteText() const;
  // Inserts Text at the caret, replacing the selection, cut to the limit: the native paste.
  void InsertLimited(const QString& Text);
  // The context menu, with its Paste routed through WM_PASTE; the caller owns it.
  QMenu* CreateContextMenu();

  // Copies and deletes the selection; without one, nothing happens.
  void Cut();

  // Sends WM_PASTE to the control with Text standing in for the clipboard (the X11 selection or
  // a drop); without Text the clipboard is read. Its caller is an entry's error boundary.
  void Paste(const std::optional<std::string>& Text = std::nullopt);

  // The caret's rectangle in the widget.
  QRect CaretRect() const { return cursorRect(); }

  QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;

protected:
  void ApplyChars(QKeyEvent* Event, const std::string& Chars) override;
  void ApplyKey(QKeyEvent* Event) override;
  void inputMethodEvent(QInputMethodEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

private:
  bool FImeOff;
  int FLimit = 0;
  // The focus came with a mouse press that has not arrived yet.
  bool FPressGaveFocus = false;
};

// The edit window: limit, read-only, selection and the formatting rectangle, on its widget.
class TQtEdit final : public TQtWindow {
public:
  TQtEdit(TWinControl& Control, const TCreateParams& Params, QWidget* Parent);

  std::string Text() const override;
  void SetText(const std::string& Text) override;
  TRect ClientRect() const override;
  void DefaultHandler(TMessage& Message) override;
  void SetMaxLength(int MaxLength) override;
  void SetReadOnly(bool ReadOnly) override;
  void GetSelection(int& Start, int& End) const override;
  void SetSelection(int Start, int End) override;
  // Applied as top alignment plus text margins round the rectangle.
  void SetFormatRect(const TRect& Rect) override;

private:
  TEditWidget* Edit() const;
  int FrameWidth() const;
};

} // namespace forms::qt
