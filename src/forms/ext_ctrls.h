#pragma once

#include "forms/controls.h"

// A plain area with a centred caption and an outer bevel; no tab stop.
class TPanel : public TWinControl {
public:
  explicit TPanel(TComponent* AOwner);

  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value) { FBevelOuter = Value; }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { FAlignment = Value; }

protected:
  void CreateParams(forms::TCreateParams& Params) override;

private:
  TBevelCut FBevelOuter = bvRaised;
  TAlignment FAlignment = taCenter;
};
