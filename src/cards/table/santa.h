// The counter of the chips that presents have brought in this game, and the presents' sounds.
#pragma once

#include "cards/prelude.h"
#include "core/events/event_manager.h"

namespace core {
class SetRandomClip;
}

namespace cards {

class Santa : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  void PlayFlippedSound(int bonusLevel);

  // Its trigger "InOut" shows the counter.
  Ref<Animator> PrizeCounterAnimator;
  Ref<Text> PrizeCounter;
  Ref<SetRandomClip> CardFlipped;
  Ref<SetRandomClip> Level1Sounds;
  Ref<SetRandomClip> Level2Sounds;
  Ref<SetRandomClip> Level3Sounds;

 private:
  void CollectPresent(const EventPayload& data);
  Routine CountUp(double bonus);
  void PresentDrawn();
  void ShowCoins();

  // The amount shown, the amount to reach, and the step of one frame.
  double Coins = 0;
  double TargetCoins = 0;
  double Jumps = 0;
};

}  // namespace cards
