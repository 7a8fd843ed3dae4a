// Starts a new session when the player comes back after a long absence.
#pragma once

#include "core/prelude.h"

namespace core {

class FocusHandler : public Component {
 public:
  void Start() override;
  void OnFocus(bool hasFocus) override;

 private:
  bool isInitiated = false;
};

}  // namespace core
