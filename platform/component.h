#pragma once
// The base of every component: an owner link (an owner destroys what it
// owns) and the designing and loading states.

#include <vector>

namespace platform {

class TComponent {
 public:
  // A component whose owner is designing is designing itself from birth.
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  bool Designing() const { return FDesigning; }
  bool Loading() const { return FLoading; }

  // Marks a component as being edited in a designer (only form designers and tests do this).
  void SetDesigning(bool designing) { FDesigning = designing; }
  // Set by the code that applies stored properties, cleared when it is done.
  void BeginLoading() { FLoading = true; }
  void EndLoading() { FLoading = false; }

 private:
  TComponent* FOwner;
  std::vector<TComponent*> FOwned;
  bool FDesigning = false;
  bool FLoading = false;
};

}  // namespace platform
