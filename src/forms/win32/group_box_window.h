#pragma once

#include "forms/win32/native_window.h"

namespace forms::win32 {

// The system's group box, a BUTTON that draws only its frame and caption: the window fills the
// rest with its colour.
class TWin32GroupBox final : public TWin32Window {
public:
  TWin32GroupBox(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params);

protected:
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
  static TWindowShape Shape(const TCreateParams& Params);
};

} // namespace forms::win32
