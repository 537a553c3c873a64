#include "forms/qt/qt_button.h"

#include "forms/qt/qt_text.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms::qt {

TButtonWidget::TButtonWidget(TWinControl& Control, QWidget* Parent)
    : TPeer<QPushButton>(Control, Parent) {
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QPushButton::clicked, this, [this] {
    if (!Detached()) Guarded([this] { this->Control().NativeClick(); });
  });
}

// Qt's styles draw the focus only after the keyboard has moved it by Tab; the form moves it
// itself, and a click shows it on Windows too.
void TButtonWidget::paintEvent(QPaintEvent*) {
  QStylePainter Painter(this);
  QStyleOptionButton Option;
  initStyleOption(&Option);
  if (hasFocus()) Option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
  Painter.drawControl(QStyle::CE_PushButton, Option);
}

TQtButton::TQtButton(TWinControl& Control, const TCreateParams& Params, QWidget* Parent)
    : TQtWindow(new TButtonWidget(Control, Parent), Params) {}

std::string TQtButton::Text() const { return Widget() ? FromQt(Button()->text()) : ""; }

void TQtButton::SetText(const std::string& Text) {
  if (Widget()) Button()->setText(ToQt(Text));
}

} // namespace forms::qt
