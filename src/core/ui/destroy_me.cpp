/*
 * Update's countdown, the delayed call and the direct operation all end in destroyMe.
 */
#include "core/ui/destroy_me.h"

namespace core {

REGISTER_COMPONENT(DestroyMe);

void DestroyMe::Declare(Declaration& declare) {
  declare.Field("DestroyMeAfterX", DestroyMeAfterX);
  declare.Operation("destroyMe", this, &DestroyMe::destroyMe);
  declare.Operation("destroyMeWithDelay", this, &DestroyMe::destroyMeWithDelay);
}

// Decided once: raising DestroyMeAfterX from 0 after this starts no countdown.
void DestroyMe::Start() { IsCounting = DestroyMeAfterX > 0; }

void DestroyMe::Update() {
  if (!IsCounting) return;
  DestroyMeAfterX -= FrameTime;
  if (DestroyMeAfterX < 0) destroyMe();
}

void DestroyMe::destroyMe() { GetNode()->Destroy(); }

void DestroyMe::destroyMeWithDelay(int seconds) {
  // Runs apart from the countdown, so whichever ends first removes the node.
  After(seconds, [this] { destroyMe(); });
}

}  // namespace core
