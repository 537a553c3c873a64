#pragma once

#include "forms/qt/qt_peer.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace forms::qt {

// A form's top-level window; closing it asks the form (WM_CLOSE), which hides it itself.
class TFormWidget : public TPeer<QWidget> {
public:
  using TPeer::TPeer;

protected:
  void closeEvent(QCloseEvent* Event) override;
};

// A push button that is never a default button; Return presses it only when the form says so.
// It shows its focus however the focus came, as a Windows button draws its focus rectangle.
class TButtonWidget : public TPeer<QPushButton> {
public:
  TButtonWidget(TWinControl& Control, QWidget* Parent);

protected:
  void paintEvent(QPaintEvent* Event) override;
};

using TLabelWidget = TPeer<QLabel>;
using TGroupBoxWidget = TPeer<QGroupBox>;

} // namespace forms::qt
