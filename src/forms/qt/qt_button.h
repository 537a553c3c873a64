#pragma once

#include "forms/qt/qt_peer.h"
#include "forms/qt/qt_window.h"

#include <QPushButton>

namespace forms::qt {

// A push button that is never a default button; Return presses it only when the form says so.
// It shows its focus however the focus came, as a Windows button draws its focus rectangle.
class TButtonWidget : public TPeer<QPushButton> {
public:
  TButtonWidget(TWinControl& Control, QWidget* Parent);

protected:
  void paintEvent(QPaintEvent* Event) override;
};

// A button window: its caption is the button's text.
class TQtButton final : public TQtWindow {
public:
  TQtButton(TWinControl& Control, const TCreateParams& Params, QWidget* Parent);

  std::string Text() const override;
  void SetText(const std::string& Text) override;

private:
  TButtonWidget* Button() const { return static_cast<TButtonWidget*>(Widget()); }
};

} // namespace forms::qt
