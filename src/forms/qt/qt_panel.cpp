/*
 * Sets a label up as a panel once, from the creation parameters; the caption's text stays with the
 * label class.
 */
#include "forms/qt/qt_panel.h"

#include <QFrame>

namespace forms::qt {

TQtPanel::TQtPanel(TWinControl& Control, const TCreateParams& Params, QWidget* Parent)
    : TQtLabel(Control, Params, Parent) {
  Label()->setAlignment(Alignment(Params.Alignment));
  // Other bevels leave the frame style alone, and a QLabel starts with no frame.
  if (Params.BevelOuter == bvRaised) Label()->setFrameStyle(QFrame::Panel | QFrame::Raised);
  if (Params.BevelOuter == bvLowered) Label()->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

Qt::Alignment TQtPanel::Alignment(TAlignment Value) {
  switch (Value) {
  case taCenter: return Qt::AlignCenter;
  case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
  default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

} // namespace forms::qt
