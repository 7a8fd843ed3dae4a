// Hides its node again a while after each time it is shown.
#pragma once

#include "core/prelude.h"

namespace core {

class Disable : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  // Seconds; 0 or less means 2.
  double WaitingTime = 0;

 private:
  double TimeLeft = 0;
};

}  // namespace core
