#pragma once

#include "forms/win32/native_window.h"

namespace forms::win32 {

// The system's push button; a press goes to the control.
class TWin32Button final : public TWin32Window {
public:
  TWin32Button(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params);

protected:
  void Notified(WORD Code) override;

private:
  static TWindowShape Shape(const TCreateParams& Params);
};

} // namespace forms::win32
