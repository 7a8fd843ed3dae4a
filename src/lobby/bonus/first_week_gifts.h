// The popup that follows the first week's calendar on a day with gifts: the chips, then each promotion.
#pragma once

#include <vector>

#include "lobby/prelude.h"

namespace lobby {

class FirstWeekGifts : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void NextClick();
  void Collect();

  // Set by the calendar. A promotion has "type", "multiplier" and "duration" in hours.
  std::vector<Json> Promotions;
  int Prize = 0;

 private:
  Routine ShowPrize();
  Routine ShowNextPromotion();
  void Describe(const Json& promotion);
  void SetTooltipText(const Json& promotion);
  void ChangeButton();
  Routine Close();

  Ref<Animator> Container;
  Ref<Image> Overlay;
  Ref<Node> NextButton;
  Ref<Node> CollectButton;
  Ref<Animator> PrizeObject;
  Ref<Text> PrizeText;
  Ref<Animator> PromotionObject;
  Ref<Image> Icon;
  Ref<Text> PromotionText;
  Ref<Text> TooltipTitle;
  Ref<Text> TooltipText;
  size_t PromotionIndex = 0;
  bool IsClickable = false;
};

}  // namespace lobby
