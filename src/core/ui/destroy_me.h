// Removes its node after a time, or when a button or an animation says so.
#pragma once

#include "core/prelude.h"

namespace core {

class DestroyMe : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  // Content calls this as "DestroyMe.destroyMe".
  void destroyMe();
  void destroyMeWithDelay(int seconds);

  // Seconds; 0 or less means never.
  double DestroyMeAfterX = 0;

 private:
  bool IsCounting = false;
};

}  // namespace core
