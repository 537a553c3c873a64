#pragma once

// The one choice of a native class for each kind of window. A backend names its class for every
// kind in one struct (Form, Edit, Button, Label, Panel, GroupBox) and only constructs: a kind it
// names no class for does not compile.
#include "forms/native.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace forms {

template <class TBase, class TClasses, class... TArgs>
std::unique_ptr<TBase> MakeNativeWindow(TWindowKind Kind, TArgs&&... Args) {
  switch (Kind) {
  case TWindowKind::Form:
    return std::make_unique<typename TClasses::Form>(std::forward<TArgs>(Args)...);
  case TWindowKind::Edit:
    return std::make_unique<typename TClasses::Edit>(std::forward<TArgs>(Args)...);
  case TWindowKind::Button:
    return std::make_unique<typename TClasses::Button>(std::forward<TArgs>(Args)...);
  case TWindowKind::Label:
    return std::make_unique<typename TClasses::Label>(std::forward<TArgs>(Args)...);
  case TWindowKind::Panel:
    return std::make_unique<typename TClasses::Panel>(std::forward<TArgs>(Args)...);
  case TWindowKind::GroupBox:
    return std::make_unique<typename TClasses::GroupBox>(std::forward<TArgs>(Args)...);
  }
  throw std::invalid_argument("unknown window kind");
}

} // namespace forms
