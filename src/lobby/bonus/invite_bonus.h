// The popup that presents the chips earned by inviting friends, which are already credited.
#pragma once

#include "lobby/prelude.h"

namespace lobby {

// "InviteBonus" of the bundle "invitebonus". Raises InviteBonusClosed when it has been collected.
class InviteBonus : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void Collect();
  void DestroyMe();

  // Set by its creator.
  int BonusAmount = 0;

 private:
  Routine PlayWinCoinsAnimation();

  Ref<Image> Overlay;
  Ref<Text> BonusText;
  Ref<Node> CoinsAnimation;
  bool isCollected_ = false;
};

}  // namespace lobby
