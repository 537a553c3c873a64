/*
 * Gives panels their starting size and passes alignment and bevel on to window creation.
 */
#include "forms/ext_ctrls.h"

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 185, 41); }

void TPanel::CreateParams(forms::TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Kind = forms::TWindowKind::Panel;
  Params.Alignment = FAlignment;
  Params.BevelOuter = FBevelOuter;
}
