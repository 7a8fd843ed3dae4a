/*
 * Start launches Play, which sounds the chips after the first frame, updates the balance 2 seconds
 * later and removes the node another 3 seconds on.
 */
#include "core/ui/coins_animation.h"

#include "core/session/lobby_services.h"
#include "core/sound/sound_manager.h"

namespace core {

REGISTER_COMPONENT(CoinsAnimation);

void CoinsAnimation::Start() { Run(Play()); }

Routine CoinsAnimation::Play() {
  co_await EndOfFrame();
  SoundManager::PlayGeneralSound(GeneralSounds::Chips);
  co_await Seconds(2);
  RunState<TopBarService>().GraduallyUpdateBalance();
  co_await Seconds(3);
  GetNode()->Destroy();
}

}  // namespace core
