// The scratch card that presents every fifth hourly bonus. It plays by itself and then goes.
#pragma once

#include "lobby/prelude.h"

namespace core {
class SpritesAnimator;
}

namespace lobby {

class WildoBonus : public Component {
 public:
  // Creates it under "AdditionalObjects". The chips are already in the balance.
  static void Show(int bonusAmount);

  void Declare(Declaration& declare) override;
  void Start() override;

  int BonusAmount = 0;

 private:
  Routine StartScracthAnimation();
  void FinishedScratching(Ref<SpritesAnimator> animator);
  Routine HideWildoBonus();

  Ref<Image> Overlay;
  Ref<Node> Container;
  Ref<Text> PrizeMessage;
  Ref<Node> ScratchAreaIdle;
  Ref<SpritesAnimator> CardAnimation;
  Ref<SpritesAnimator> ScratchAnimation;
  Ref<Animator> Chip;
  double musicVolume_ = 1;
  bool isLeaving_ = false;
};

}  // namespace lobby
