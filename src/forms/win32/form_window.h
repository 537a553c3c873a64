#pragma once

#include "forms/win32/native_window.h"

namespace forms::win32 {

// A form's top-level window: its frame by border style, its placement (the client size, centred
// on the screen when asked), its icons, activation and closing through the form library.
class TWin32Form final : public TWin32Window {
public:
  TWin32Form(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params);
  ~TWin32Form() override;

  void SetBounds(const TRect& Bounds) override;
  void SetVisible(bool Visible) override;
  void DefaultHandler(TMessage& Message) override;

protected:
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
  static TWindowShape Shape(const TCreateParams& Params);
  LRESULT Activate(WPARAM WParam, LPARAM LParam);
  // WM_DPICHANGED: the form moved to a monitor of another scale.
  void DpiChanged(int NewDpi, const RECT& Suggested);
  void Place(int ClientWidth, int ClientHeight);
  void LoadIcons(const std::string& Name);

  HICON FBigIcon = nullptr;
  HICON FSmallIcon = nullptr;
  bool FKeepPlace = false; // at the place Windows suggested for a new DPI
};

} // namespace forms::win32
