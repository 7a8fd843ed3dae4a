// Shows a badge for each running promotion, and takes it away when the promotion expires.
#pragma once

#include "core/net/reply_models.h"
#include "lobby/prelude.h"

namespace lobby {

class LobbyPromotions : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  // Shows the promotions that have started since, such as one that came with a purchase.
  void ShowRunning();

 private:
  void Show(const Promotion& promotion);
  void TakeAway(const Promotion& promotion);
  Routine CheckExpiry();

  bool isChecking_ = false;

  Ref<Node> HourlyBonusObj;
  Ref<Text> HourlyBonusText;
  Ref<Node> DailyBonusObj;
  Ref<Text> DailyBonusText;
  Ref<Node> XpBonusObj;
  Ref<Text> XpBonusText;
  // The level bar, which an XP promotion tints.
  Ref<Image> ProgressBar;
};

}  // namespace lobby
