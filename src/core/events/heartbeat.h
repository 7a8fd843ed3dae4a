// Tells the server every half minute that the player is still there.
#pragma once

#include "core/prelude.h"

namespace core {

class Heartbeat : public Component {
 public:
  void Start() override;
  void Update() override;
  void OnFocus(bool hasFocus) override;

 private:
  void SendHeartBeat();

  bool isInitiated = false;
  double timeLeft = 0;
};

}  // namespace core
