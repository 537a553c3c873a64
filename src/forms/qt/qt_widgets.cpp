#include "forms/qt/qt_widgets.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms::qt {

void TFormWidget::closeEvent(QCloseEvent* Event) {
  Event->ignore();
  if (!Detached()) Send(WM_CLOSE);
}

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

} // namespace forms::qt
