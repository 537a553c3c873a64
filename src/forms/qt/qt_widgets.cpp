#include "forms/qt/qt_widgets.h"

namespace forms::qt {

void FormWidget::closeEvent(QCloseEvent* Event) {
  Event->ignore();
  if (Detached()) return;
  TMessage Message{WM_CLOSE};
  Control().NativeMessage(Message);
}

ButtonWidget::ButtonWidget(TWinControl& Control, QWidget* Parent)
    : Peer<QPushButton>(Control, Parent) {
  setAutoDefault(false);
  setDefault(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QPushButton::clicked, this, [this] {
    if (!Detached()) this->Control().NativeClick();
  });
}

} // namespace forms::qt
