#include "platform/component.h"

#include <algorithm>

namespace platform {

TComponent::TComponent(TComponent* owner) : FOwner(owner) {
  if (owner) {
    owner->FOwned.push_back(this);
    FDesigning = owner->FDesigning;
  }
}

TComponent::~TComponent() {
  // Destroy owned components newest first; each one unlinks itself.
  while (!FOwned.empty()) delete FOwned.back();
  if (FOwner) {
    auto& siblings = FOwner->FOwned;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

}  // namespace platform
