/*
 * Switches its node off when a countdown ends; a wait of 0 or less becomes 2.
 */
#include "core/ui/disable.h"

namespace core {

REGISTER_COMPONENT(Disable);

void Disable::Declare(Declaration& declare) { declare.Field("WaitingTime", WaitingTime); }

void Disable::Start() {
  if (WaitingTime <= 0) WaitingTime = 2;
  TimeLeft = WaitingTime;
}

void Disable::Update() {
  TimeLeft -= FrameTime;
  if (TimeLeft > 0) return;
  // Refilled first, so a node switched on again gets the full wait.
  TimeLeft = WaitingTime;
  GetNode()->SetActive(false);
}

}  // namespace core
