/*
 * Wraps a QGroupBox whose title is the caption, converted to and from Shift-JIS; once Qt has
 * destroyed the widget, Text is empty and SetText does nothing.
 */
#include "forms/qt/qt_group_box.h"

#include "forms/qt/qt_text.h"

namespace forms::qt {

TQtGroupBox::TQtGroupBox(TWinControl& Control, const TCreateParams& Params, QWidget* Parent)
    : TQtWindow(new TGroupBoxWidget(Control, Parent), Params) {
  Group()->setFocusPolicy(Qt::NoFocus);
}

std::string TQtGroupBox::Text() const { return Widget() ? FromQt(Group()->title()) : ""; }

void TQtGroupBox::SetText(const std::string& Text) {
  if (Widget()) Group()->setTitle(ToQt(Text));
}

} // namespace forms::qt
