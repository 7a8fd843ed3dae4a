// Announces a level milestone and its bonus, in both games.
#pragma once

#include "cards/prelude.h"

namespace cards {

class LevelUpPopup : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  Ref<Animator> PopupAnimator;
  Ref<Text> Level;
  Ref<Text> Prize;
};

}  // namespace cards
