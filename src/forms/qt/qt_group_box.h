#pragma once

#include "forms/qt/qt_peer.h"
#include "forms/qt/qt_window.h"

#include <QGroupBox>

namespace forms::qt {

using TGroupBoxWidget = TPeer<QGroupBox>;

// A group box window: a frame with its caption as title, which never takes the focus.
class TQtGroupBox final : public TQtWindow {
public:
  TQtGroupBox(TWinControl& Control, const TCreateParams& Params, QWidget* Parent);

  std::string Text() const override;
  void SetText(const std::string& Text) override;

private:
  TGroupBoxWidget* Group() const { return static_cast<TGroupBoxWidget*>(Widget()); }
};

} // namespace forms::qt
