#include "forms/qt/qt_window.h"

#include "forms/qt/qt_fonts.h"
#include "forms/qt/qt_peer.h"
#include "forms/qt/qt_text.h"

#include <QColor>
#include <QFontMetrics>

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

void TQtWindow::SetBounds(const TRect& Bounds) {
  if (FWidget)
    FWidget->setGeometry(Bounds.Left, Bounds.Top, Bounds.Right - Bounds.Left,
                         Bounds.Bottom - Bounds.Top);
}

TRect TQtWindow::ClientRect() const {
  if (!FWidget) return {};
  return {0, 0, FWidget->width(), FWidget->height()};
}

void TQtWindow::SetVisible(bool Visible) {
  if (FWidget) FWidget->setVisible(Visible);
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
  default: break;
  }
}

void TQtWindow::SetAccessibleName(const std::string& Name) {
  if (FWidget) FWidget->setAccessibleName(ToQt(Name));
}

} // namespace forms::qt
