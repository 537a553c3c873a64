#pragma once

#include "forms/qt/qt_label.h"

namespace forms::qt {

// A panel window: a label that places its caption by the panel's alignment, in the frame its
// outer bevel draws.
class TQtPanel final : public TQtLabel {
public:
  TQtPanel(TWinControl& Control, const TCreateParams& Params, QWidget* Parent);

private:
  static Qt::Alignment Alignment(TAlignment Value);
};

} // namespace forms::qt
