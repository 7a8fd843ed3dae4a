// Accompanies a shower of coins: their sound, the balance counting up, and its own removal.
#pragma once

#include "core/prelude.h"

namespace core {

class CoinsAnimation : public Component {
 public:
  void Start() override;

 private:
  Routine Play();
};

}  // namespace core
