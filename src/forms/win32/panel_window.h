#pragma once

#include "forms/win32/native_window.h"

namespace forms::win32 {

// A panel: a window of our own class that paints its colour, its bevel and its caption.
class TWin32Panel final : public TWin32Window {
public:
  TWin32Panel(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params);

  void SetText(const std::string& Text) override;

protected:
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
  static TWindowShape Shape(const TCreateParams& Params);
  void Paint();
};

} // namespace forms::win32
