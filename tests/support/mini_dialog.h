#pragma once

// The clock-offset window in miniature, for the tests below the application: its client size and
// its controls' places by name, as its form description has them, and a builder that makes such
// controls from the form library alone, owned by the form.
#include "forms/forms.h"

#include <utility>

// A control's place in its parent's client area.
struct TPlace {
  int Left, Top, Width, Height;
  TRect Bounds() const { return {Left, Top, Left + Width, Top + Height}; }
};

namespace mini_dialog {

inline constexpr int kClientWidth = 326, kClientHeight = 236;
// In the form.
inline constexpr TPlace kBanner{0, 0, 326, 29};
inline constexpr TPlace kFrame{12, 40, 302, 124};
inline constexpr TPlace kOrgTime{13, 171, 110, 21};
// In the frame (tests that need no frame put them straight on the form).
inline constexpr TPlace kSecCaption{57, 38, 66, 21};
inline constexpr TPlace kSecField{129, 35, 57, 29};
inline constexpr TPlace kMilliCaption{57, 78, 66, 21};
inline constexpr TPlace kMilliField{129, 75, 57, 29};
inline constexpr TPlace kSetButton{216, 89, 75, 25};

} // namespace mini_dialog

class MiniDialog {
public:
  // Gives Form the window's client size.
  explicit MiniDialog(TForm& Form) : FForm(Form) {
    Form.SetBounds(0, 0, mini_dialog::kClientWidth, mini_dialog::kClientHeight);
  }

  // A T made with Args after its owner, placed at Place in Parent (the form when null).
  template <class T, class... Args>
  T* Make(const TPlace& Place, TWinControl* Parent = nullptr, Args&&... A) {
    auto* Control = new T(&FForm, std::forward<Args>(A)...);
    Control->SetBounds(Place.Left, Place.Top, Place.Width, Place.Height);
    Control->SetParent(Parent ? Parent : &FForm);
    return Control;
  }

private:
  TForm& FForm;
};
