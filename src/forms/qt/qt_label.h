#pragma once

#include "forms/qt/qt_peer.h"
#include "forms/qt/qt_window.h"

#include <QLabel>

namespace forms::qt {

using TLabelWidget = TPeer<QLabel>;

// A label window: a caption that never takes the focus.
class TQtLabel : public TQtWindow {
public:
  TQtLabel(TWinControl& Control, const TCreateParams& Params, QWidget* Parent);

  std::string Text() const override;
  void SetText(const std::string& Text) override;

protected:
  TLabelWidget* Label() const { return static_cast<TLabelWidget*>(Widget()); }
};

} // namespace forms::qt
