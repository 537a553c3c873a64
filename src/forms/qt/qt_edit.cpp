#include "forms/qt/qt_edit.h"

#include "forms/clipbrd.h"
#include "forms/control_chars.h"
#include "forms/qt/qt_text.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <utility>

namespace forms::qt {

TEditWidget::TEditWidget(TWinControl& Control, bool ImeOff, QWidget* Parent)
    : TPeer<QLineEdit>(Control, Parent), FImeOff(ImeOff) {
  setFocusPolicy(Qt::StrongFocus);
  setMaxLength(32767); // the limit is ours: a text set by the program is never cut
  if (FImeOff) setAttribute(Qt::WA_InputMethodEnabled, false);
  setAcceptDrops(true);
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!Detached()) Guarded([this] { this->Control().NativeChange(); });
  });
}

void TEditWidget::SetEditReadOnly(bool Value) {
  setReadOnly(Value);
  // setReadOnly switches the input method back on.
  if (FImeOff) setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant TEditWidget::inputMethodQuery(Qt::InputMethodQuery Query) const {
  if (FImeOff && Query == Qt::ImEnabled) return false;
  return QLineEdit::inputMethodQuery(Query);
}

void TEditWidget::inputMethodEvent(QInputMethodEvent* Event) {
  if (FImeOff) return Event->ignore();
  QLineEdit::inputMethodEvent(Event);
}

std::string TEditWidget::PasteText() const { return Clipboard().AsText(); }

void TEditWidget::InsertLimited(const QString& Text) {
  if (isReadOnly()) return;
  QString Inserted = Text;
  if (FLimit > 0) {
    const qsizetype Room = FLimit - (text().size() - selectedText().size());
    Inserted.truncate(std::max<qsizetype>(Room, 0));
  }
  if (Inserted.isEmpty() && !hasSelectedText()) return;
  insert(Inserted);
}

void TEditWidget::Cut() {
  if (!hasSelectedText()) return;
  copy();
  if (!isReadOnly()) del();
}

void TEditWidget::Paste(const std::optional<std::string>& Text) {
  TMessage Message{WM_PASTE};
  if (!Text) return Control().NativeMessage(Message);
  const TPastedText Source(*Text);
  Control().NativeMessage(Message);
}

void TEditWidget::ApplyChars(QKeyEvent*, const std::string& Chars) {
  for (char C : Chars) {
    switch (C) {
    case kCtrlC: copy(); break;
    case kCtrlV: Paste(); break;
    case kCtrlX:
      if (!isReadOnly()) Cut();
      break;
    case kBackspaceChar:
      if (!isReadOnly()) backspace();
      break;
    default:
      // Other control characters do nothing in a Windows edit of this kind.
      if (static_cast<unsigned char>(C) >= 0x20) InsertLimited(ToQt(std::string(1, C)));
      break;
    }
  }
}

// Keys without a character keep their Windows meaning; Qt's other shortcuts do nothing.
void TEditWidget::ApplyKey(QKeyEvent* Event) {
  const auto Modifiers = Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
  switch (Event->key()) {
  case Qt::Key_Insert:
    if (Modifiers == Qt::ShiftModifier) Paste();
    if (Modifiers == Qt::ControlModifier) copy();
    return;
  case Qt::Key_Delete:
    if (Modifiers == Qt::ShiftModifier) {
      // A Windows edit cuts the selection, and without one deletes the character before the
      // caret; a read-only one does neither.
      if (isReadOnly()) return;
      if (hasSelectedText()) return Cut();
      return backspace();
    }
    return QLineEdit::keyPressEvent(Event);
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Home:
  case Qt::Key_End: return QLineEdit::keyPressEvent(Event);
  default: return;
  }
}

QMenu* TEditWidget::CreateContextMenu() {
  QMenu* Menu = createStandardContextMenu();
  for (QAction* Action : Menu->actions()) {
    // Only the Paste action is connected to paste(); it goes through WM_PASTE instead.
    if (QObject::disconnect(Action, SIGNAL(triggered()), this, SLOT(paste())))
      connect(Action, &QAction::triggered, this, [this] { Guarded([this] { Paste(); }); });
  }
  return Menu;
}

void TEditWidget::contextMenuEvent(QContextMenuEvent* Event) {
  QMenu* Menu = CreateContextMenu();
  Menu->setAttribute(Qt::WA_DeleteOnClose);
  Menu->popup(Event->globalPos());
}

void TEditWidget::focusInEvent(QFocusEvent* Event) {
  FPressGaveFocus = Event->reason() == Qt::MouseFocusReason;
  TPeer::focusInEvent(Event);
}

void TEditWidget::mousePressEvent(QMouseEvent* Event) {
  const bool GaveFocus = std::exchange(FPressGaveFocus, false);
  if (Event->button() == Qt::MiddleButton) return Event->accept();
  // Qt gives the focus before it delivers the press; a Windows edit places the caret first and
  // then takes the focus, so the owner's select-all on entry stands, and a drag from here
  // extends that selection.
  if (GaveFocus && Event->button() == Qt::LeftButton && hasFocus()) return Event->accept();
  QLineEdit::mousePressEvent(Event);
}

void TEditWidget::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::MiddleButton) return QLineEdit::mouseReleaseEvent(Event);
  Event->accept();
  const QClipboard* Board = QGuiApplication::clipboard();
  if (!Board->supportsSelection()) return;
  const QMimeData* Data = Board->mimeData(QClipboard::Selection);
  if (!Data || !Data->hasText()) return;
  setCursorPosition(cursorPositionAt(Event->position().toPoint()));
  Guarded([&] { Paste(FromQt(Data->text())); });
}

void TEditWidget::dropEvent(QDropEvent* Event) {
  if (!Event->mimeData()->hasText()) return Event->ignore();
  setCursorPosition(cursorPositionAt(Event->position().toPoint()));
  Event->acceptProposedAction();
  Guarded([&] { Paste(FromQt(Event->mimeData()->text())); });
}

TQtEdit::TQtEdit(TWinControl& Control, const TCreateParams& Params, QWidget* Parent)
    : TQtWindow(new TEditWidget(Control, Params.ImeMode == imClose || Params.ImeMode == imDisable,
                                Parent),
                Params) {
  Qt::Alignment Horizontal = Qt::AlignLeft;
  if (Params.Style & ES_RIGHT) Horizontal = Qt::AlignRight;
  if (Params.Style & ES_CENTER) Horizontal = Qt::AlignHCenter;
  // A multi-line edit lays its first line out at the top of its client area.
  Edit()->setAlignment(Horizontal |
                       (Params.Style & ES_MULTILINE ? Qt::AlignTop : Qt::AlignVCenter));
}

TEditWidget* TQtEdit::Edit() const { return static_cast<TEditWidget*>(Widget()); }

std::string TQtEdit::Text() const { return Widget() ? FromQt(Edit()->text()) : std::string(); }

void TQtEdit::SetText(const std::string& Text) {
  if (Widget()) Edit()->setText(ToQt(Text));
}

int TQtEdit::FrameWidth() const {
  QStyleOptionFrame Option;
  Option.initFrom(Edit());
  return Edit()->hasFrame()
             ? Edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Option, Edit())
             : 0;
}

// As a Windows edit with a sunken border: the client area lies inside the frame.
TRect TQtEdit::ClientRect() const {
  if (!Widget()) return {};
  const int Frame = FrameWidth();
  return {0, 0, std::max(0, Edit()->width() - 2 * Frame),
          std::max(0, Edit()->height() - 2 * Frame)};
}

void TQtEdit::DefaultHandler(TMessage& Message) {
  if (!Widget()) return;
  switch (Message.Msg) {
  case WM_PASTE: Edit()->InsertLimited(ToQt(Edit()->PasteText())); break;
  case WM_COPY: Edit()->copy(); break;
  case WM_CUT: Edit()->Cut(); break;
  default: TQtWindow::DefaultHandler(Message); break;
  }
}

void TQtEdit::SetMaxLength(int MaxLength) {
  if (Widget()) Edit()->SetLimit(MaxLength);
}

void TQtEdit::SetReadOnly(bool ReadOnly) {
  if (Widget()) Edit()->SetEditReadOnly(ReadOnly);
}

void TQtEdit::GetSelection(int& Start, int& End) const {
  Start = End = 0;
  if (!Widget()) return;
  if (Edit()->hasSelectedText()) {
    Start = static_cast<int>(Edit()->selectionStart());
    End = Start + static_cast<int>(Edit()->selectionLength());
  } else {
    Start = End = static_cast<int>(Edit()->cursorPosition());
  }
}

void TQtEdit::SetSelection(int Start, int End) {
  if (!Widget()) return;
  const int Length = static_cast<int>(Edit()->text().size());
  if (End < 0 || End > Length) End = Length;
  Start = std::clamp(Start, 0, Length);
  if (Start == End) {
    Edit()->deselect();
    Edit()->setCursorPosition(Start);
  } else {
    Edit()->setSelection(Start, End - Start);
  }
}

// QLineEdit places its line a fixed margin inside its text margins (2 pixels across, 1 down).
void TQtEdit::SetFormatRect(const TRect& Rect) {
  if (!Widget()) return;
  constexpr int Across = 2, Down = 1;
  const TRect Client = ClientRect();
  Edit()->setAlignment((Edit()->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  Edit()->setTextMargins(Rect.Left - Across, Rect.Top - Down, Client.Right - Rect.Right - Across,
                         Client.Bottom - Rect.Bottom - Down);
}

} // namespace forms::qt
