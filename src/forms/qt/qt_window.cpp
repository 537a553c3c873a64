#include "forms/qt/qt_window.h"

#include "forms/qt/qt_edit.h"
#include "forms/qt/qt_fonts.h"
#include "forms/qt/qt_text.h"
#include "forms/qt/qt_widgets.h"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

namespace forms::qt {

namespace {

// Invalid for the system colours, which the style's palette already holds.
QColor ToQColor(TColor Color) {
  if (IsSystemColor(Color)) return {};
  return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

} // namespace

TQtWindow::TQtWindow(QWidget* Widget, TPeerDefaults* Defaults, const TCreateParams& Params)
    : FWidget(Widget), FDefaults(Defaults), FParams(Params) {}

TQtWindow::~TQtWindow() {
  if (!FWidget) return;
  FDefaults->Detach();
  delete FWidget.data();
}

std::string TQtWindow::Text() const {
  if (!FWidget) return {};
  if (FWidget->isWindow()) return FromQt(FWidget->windowTitle());
  if (auto* Button = qobject_cast<QAbstractButton*>(FWidget)) return FromQt(Button->text());
  if (auto* Label = qobject_cast<QLabel*>(FWidget)) return FromQt(Label->text());
  if (auto* Group = qobject_cast<QGroupBox*>(FWidget)) return FromQt(Group->title());
  return {};
}

void TQtWindow::SetText(const std::string& Text) {
  if (!FWidget) return;
  const QString Value = ToQt(Text);
  if (FWidget->isWindow())
    FWidget->setWindowTitle(Value);
  else if (auto* Button = qobject_cast<QAbstractButton*>(FWidget))
    Button->setText(Value);
  else if (auto* Label = qobject_cast<QLabel*>(FWidget))
    Label->setText(Value);
  else if (auto* Group = qobject_cast<QGroupBox*>(FWidget))
    Group->setTitle(Value);
}

void TQtWindow::SetBounds(const TRect& Bounds) {
  if (!FWidget) return;
  const int Width = Bounds.Right - Bounds.Left, Height = Bounds.Bottom - Bounds.Top;
  if (!FWidget->isWindow()) return FWidget->setGeometry(Bounds.Left, Bounds.Top, Width, Height);
  // A form's bounds are its client area; a dialog frame has a fixed size.
  if (FParams.BorderStyle == bsDialog || FParams.BorderStyle == bsSingle)
    FWidget->setFixedSize(Width, Height);
  else
    FWidget->resize(Width, Height);
  if (FParams.Position == poDesigned) FWidget->move(Bounds.Left, Bounds.Top);
}

TRect TQtWindow::ClientRect() const {
  if (!FWidget) return {};
  return {0, 0, FWidget->width(), FWidget->height()};
}

void TQtWindow::SetVisible(bool Visible) {
  if (!FWidget) return;
  if (Visible && FWidget->isWindow() && !FShown && FParams.Position == poScreenCenter) {
    if (QScreen* Screen = QGuiApplication::primaryScreen()) {
      QRect Frame = FWidget->frameGeometry();
      Frame.moveCenter(Screen->availableGeometry().center());
      FWidget->move(Frame.topLeft());
    }
  }
  FShown = FShown || Visible;
  FWidget->setVisible(Visible);
}

void TQtWindow::SetEnabled(bool Enabled) {
  if (!FWidget) return;
  // On Windows a disabled window simply loses the focus; Qt would pass it on.
  if (!Enabled && FWidget->hasFocus()) FWidget->clearFocus();
  FWidget->setEnabled(Enabled);
}

void TQtWindow::SetFont(const TFont& Font) {
  if (!FWidget) return;
  FWidget->setFont(ToQFont(Font));
  if (const QColor Color = ToQColor(Font.Color()); Color.isValid()) {
    QPalette Palette = FWidget->palette();
    Palette.setColor(QPalette::WindowText, Color);
    Palette.setColor(QPalette::Text, Color);
    Palette.setColor(QPalette::ButtonText, Color);
    FWidget->setPalette(Palette);
  }
}

void TQtWindow::SetFocus() {
  if (FWidget) FWidget->setFocus(Qt::OtherFocusReason);
}

int TQtWindow::TextHeight(const TFont& Font, const std::string&) {
  // The height of a text's extent is the font's cell height (whole-pixel ascent plus descent, as
  // Windows rounds them), whatever the text.
  const QFontMetrics Metrics(ToQFont(Font));
  return Metrics.ascent() + Metrics.descent();
}

int TQtWindow::TextWidth(const TFont& Font, const std::string& Text) {
  return QFontMetrics(ToQFont(Font)).horizontalAdvance(ToQt(Text));
}

void TQtWindow::DefaultHandler(TMessage& Message) {
  if (!FWidget) return;
  switch (Message.Msg) {
  case WM_SETFOCUS: FDefaults->DefaultFocusIn(); break;
  case WM_KILLFOCUS: FDefaults->DefaultFocusOut(); break;
  case WM_CLOSE: FWidget->hide(); break;
  default: break;
  }
}

void TQtWindow::SetAccessibleName(const std::string& Name) {
  if (FWidget) FWidget->setAccessibleName(ToQt(Name));
}

// TQtEditWindow

TQtEditWindow::TQtEditWindow(TEditWidget* Widget, const TCreateParams& Params)
    : TQtWindow(Widget, Widget, Params) {
  Qt::Alignment Horizontal = Qt::AlignLeft;
  if (Params.Style & ES_RIGHT) Horizontal = Qt::AlignRight;
  if (Params.Style & ES_CENTER) Horizontal = Qt::AlignHCenter;
  // A multi-line edit lays its first line out at the top of its client area.
  Widget->setAlignment(Horizontal |
                       (Params.Style & ES_MULTILINE ? Qt::AlignTop : Qt::AlignVCenter));
}

TEditWidget* TQtEditWindow::Edit() const { return static_cast<TEditWidget*>(FWidget.data()); }

std::string TQtEditWindow::Text() const { return FWidget ? FromQt(Edit()->text()) : std::string(); }

void TQtEditWindow::SetText(const std::string& Text) {
  if (FWidget) Edit()->setText(ToQt(Text));
}

int TQtEditWindow::FrameWidth() const {
  QStyleOptionFrame Option;
  Option.initFrom(Edit());
  return Edit()->hasFrame()
             ? Edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Option, Edit())
             : 0;
}

// As a Windows edit with a sunken border: the client area lies inside the frame.
TRect TQtEditWindow::ClientRect() const {
  if (!FWidget) return {};
  const int Frame = FrameWidth();
  return {0, 0, std::max(0, Edit()->width() - 2 * Frame),
          std::max(0, Edit()->height() - 2 * Frame)};
}

void TQtEditWindow::DefaultHandler(TMessage& Message) {
  if (!FWidget) return;
  switch (Message.Msg) {
  case WM_PASTE: Edit()->InsertLimited(ToQt(Edit()->PasteText())); break;
  case WM_COPY: Edit()->copy(); break;
  case WM_CUT: Edit()->Cut(); break;
  default: TQtWindow::DefaultHandler(Message); break;
  }
}

void TQtEditWindow::SetMaxLength(int MaxLength) {
  if (FWidget) Edit()->SetLimit(MaxLength);
}

void TQtEditWindow::SetReadOnly(bool ReadOnly) {
  if (FWidget) Edit()->SetEditReadOnly(ReadOnly);
}

void TQtEditWindow::GetSelection(int& Start, int& End) const {
  Start = End = 0;
  if (!FWidget) return;
  if (Edit()->hasSelectedText()) {
    Start = static_cast<int>(Edit()->selectionStart());
    End = Start + static_cast<int>(Edit()->selectionLength());
  } else {
    Start = End = static_cast<int>(Edit()->cursorPosition());
  }
}

void TQtEditWindow::SetSelection(int Start, int End) {
  if (!FWidget) return;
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
void TQtEditWindow::SetFormatRect(const TRect& Rect) {
  if (!FWidget) return;
  constexpr int Across = 2, Down = 1;
  const TRect Client = ClientRect();
  Edit()->setAlignment((Edit()->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
  Edit()->setTextMargins(Rect.Left - Across, Rect.Top - Down, Client.Right - Rect.Right - Across,
                         Client.Bottom - Rect.Bottom - Down);
}

} // namespace forms::qt
