/*
 * Ownership links run both ways: the owner holds its components in unique_ptrs and each component
 * points back at its owner, so whichever side dies first has to cut the other's link.
 */
#include "forms/classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) FOwner->FComponents.emplace_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    // Released before deletion, so that the component's own removal finds nothing.
    std::unique_ptr<TComponent> Last = std::move(FComponents.back());
    FComponents.pop_back();
    Last->FOwner = nullptr;
  }
}

void TComponent::RemoveComponent(TComponent* Component) {
  auto It = std::find_if(FComponents.begin(), FComponents.end(),
                         [Component](const auto& Owned) { return Owned.get() == Component; });
  if (It == FComponents.end()) return;
  // Release, not reset: the component is already running its destructor.
  It->release();
  FComponents.erase(It);
}
