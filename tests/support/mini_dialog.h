#pragma once

// The clock-offset window in miniature, for the tests below the application: its client size and
// its controls' places by name, taken from the layout its form description places them by, and a
// builder that makes such controls from the form library alone, owned by the form.
#include "app/main_form_layout.h"
#include "forms/forms.h"

#include <utility>

namespace mini_dialog {
using namespace main_form_layout;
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
