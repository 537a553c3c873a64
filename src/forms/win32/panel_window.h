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
