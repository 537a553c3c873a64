#pragma once

#include "forms/win32/native_window.h"

#include <string>

namespace forms::win32 {

// The system's STATIC window, aligned as the label; a label whose accessible name is not its
// text answers assistive technology with that name.
class TWin32Label final : public TWin32Window {
public:
  TWin32Label(TWin32Backend& Backend, TWinControl& Control, const TCreateParams& Params);

  void SetAccessibleName(const std::string& Name) override;

protected:
  LRESULT HandleMessage(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
  static TWindowShape Shape(const TCreateParams& Params);

  std::wstring FAccessibleName;
};

} // namespace forms::win32
