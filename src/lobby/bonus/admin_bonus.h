// The popup that presents an operator's gift or a returning player's bonus, which is already credited.
#pragma once

#include <optional>

#include "core/net/reply_models.h"
#include "lobby/prelude.h"

namespace lobby {

// "AdminBonus" of the bundle "adminbonus". Raises AdminBonusClosed when it has been collected.
class AdminBonus : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void Collect();
  void DestroyMe();
  void DestroyAndCallback();

  // Set by its creator.
  std::optional<AdminBonusModel> data;

 private:
  Routine PlayWinCoinsAnimation();

  Ref<Text> Title;
  Ref<Text> SubTitle;
  Ref<Text> BonusText;
  Ref<Node> CoinsAnimation;
  Ref<Node> ChipsContainer;
  bool isCollected_ = false;
};

}  // namespace lobby
