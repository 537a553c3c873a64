/*
 * Shows a caption in a QLabel, which holds the only copy kept here: with the widget gone, Text is
 * empty and SetText does nothing.
 */
#include "forms/qt/qt_label.h"

#include "forms/qt/qt_text.h"

namespace forms::qt {

TQtLabel::TQtLabel(TWinControl& Control, const TCreateParams& Params, QWidget* Parent)
    : TQtWindow(new TLabelWidget(Control, Parent), Params) {
  Label()->setFocusPolicy(Qt::NoFocus);
}

std::string TQtLabel::Text() const { return Widget() ? FromQt(Label()->text()) : ""; }

void TQtLabel::SetText(const std::string& Text) {
  if (Widget()) Label()->setText(ToQt(Text));
}

} // namespace forms::qt
