/*
 * Leads the player through the gifts one tap at a time: the prize first, then each promotion, then
 * the closing that counts up the balance. Start runs ShowPrize, NextClick runs ShowNextPromotion
 * and Collect runs Close. IsClickable ties them together: a tap clears it and the end of the
 * animation sets it again, so no two steps overlap. The calendar must fill Promotions and Prize
 * before the first second has passed.
 */
#include "lobby/bonus/first_week_gifts.h"

#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/sound/sound_manager.h"
#include "lobby/bonus/bonus_rules.h"
#include "lobby/bonus/shown_balance.h"

namespace lobby {

REGISTER_COMPONENT(FirstWeekGifts);

void FirstWeekGifts::Declare(Declaration& declare) {
  declare.Field("Container", Container);
  declare.Field("Overlay", Overlay);
  declare.Field("NextButton", NextButton);
  declare.Field("CollectButton", CollectButton);
  declare.Field("PrizeObject", PrizeObject);
  declare.Field("PrizeText", PrizeText);
  declare.Field("PromotionObject", PromotionObject);
  declare.Field("Icon", Icon);
  declare.Field("PromotionText", PromotionText);
  declare.Field("TooltipTitle", TooltipTitle);
  declare.Field("TooltipText", TooltipText);
  declare.Operation("NextClick", this, &FirstWeekGifts::NextClick);
  declare.Operation("Collect", this, &FirstWeekGifts::Collect);
}

void FirstWeekGifts::Start() {
  ErrorManager::ClientLog("Gifts popup opened");
  Overlay->FadeTo(0.8, 0.5);
  Run(ShowPrize());
}

Routine FirstWeekGifts::ShowPrize() {
  co_await Seconds(1);
  PrizeText->SetText("$" + MyLogger::FormatNumBalance(Prize));
  PrizeObject->GetNode()->SetActive(true);
  co_await Seconds(0.5);
  SoundManager::PlayLobbySound(LobbySounds::GiftPop);
  co_await Seconds(0.5);
  IsClickable = true;
}

void FirstWeekGifts::NextClick() {
  // PromotionIndex is the next promotion to show, so once it equals the size nothing is left and
  // the tap is ignored.
  if (!IsClickable || PromotionIndex >= Promotions.size()) return;
  IsClickable = false;
  ErrorManager::ClientLog("Gifts popup NextClick");
  Run(ShowNextPromotion());
}

// With two promotions, the first tap sends the prize away and shows entry 0; the second sends that
// promotion away, shows entry 1 and brings the collect button.
Routine FirstWeekGifts::ShowNextPromotion() {
  (PromotionIndex == 0 ? PrizeObject : PromotionObject)->SetBool("next", true);
  co_await Seconds(0.75);

  // Hiding it starts its animator afresh.
  PromotionObject->GetNode()->SetActive(false);
  co_await EndOfFrame();

  // The index moves on here, so from this line it is the number of promotions shown, which the
  // comparison below relies on.
  Describe(Promotions[PromotionIndex++]);
  PromotionObject->GetNode()->SetActive(true);
  SoundManager::PlayLobbySound(LobbySounds::GiftPop);
  if (PromotionIndex == Promotions.size()) ChangeButton();
  co_await Seconds(1);
  IsClickable = true;
}

void FirstWeekGifts::Describe(const Json& promotion) {
  // A type "abc" with multiplier 2 loads "Shared/Promotions/abc2".
  const Sprite icon = Resources().LoadSprite(
      fmt::format("Shared/Promotions/{}{}", promotion.StringOr("type"), promotion.IntOr("multiplier")));
  Icon->SetSprite(icon);
  // Without a sprite the image is switched off, so no blank box is drawn.
  Icon->SetEnabled(static_cast<bool>(icon));
  PromotionText->SetText(fmt::format("FOR <size=130>{}</size>HRS", promotion.DoubleOr("duration")));
  SetTooltipText(promotion);
}

void FirstWeekGifts::SetTooltipText(const Json& promotion) {
  const std::string type = promotion.StringOr("type");
  const int multiplier = promotion.IntOr("multiplier");
  if (const auto title = GiftTitle(type, multiplier)) TooltipTitle->SetText(*title);
  if (const auto explanation = GiftExplanation(type, multiplier)) TooltipText->SetText(*explanation);
}

void FirstWeekGifts::ChangeButton() {
  Sequence(this).Then(NextButton->ScaleTo(0, 0.4)).Then(CollectButton->ScaleTo(1.2, 0.4));
}

void FirstWeekGifts::Collect() {
  // Ignores taps during an animation as well as a second tap. Close never sets the flag again, so
  // the balance counts up once.
  if (std::exchange(IsClickable, false)) Run(Close());
}

Routine FirstWeekGifts::Close() {
  Overlay->FadeTo(0, 0.25);
  Container->SetBool("collect", true);
  co_await Seconds(0.5);
  SoundManager::PlayGeneralSound(GeneralSounds::Chips);
  co_await Seconds(0.5);
  CountBalanceUp();
  // The calendar does not raise this event when it opens the gifts, so it is raised here after the
  // chips are shown.
  EventManager::TriggerEvent(eventNames::FirstWeekDailyBonusCollected);
}

}  // namespace lobby
