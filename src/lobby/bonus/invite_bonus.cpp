/*
 * Shows an invite bonus and plays its collection. Start takes BonusAmount out of the shown
 * balance, so the amount must be set before then, and Collect runs the animation once, which
 * counts the balance up and removes the popup.
 */
#include "lobby/bonus/invite_bonus.h"

#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/sound/sound_manager.h"
#include "lobby/bonus/shown_balance.h"

namespace lobby {

REGISTER_COMPONENT(InviteBonus);

void InviteBonus::Declare(Declaration& declare) {
  declare.Field("Overlay", Overlay);
  declare.Field("BonusText", BonusText);
  declare.Field("CoinsAnimation", CoinsAnimation);
  declare.Operation("Collect", this, &InviteBonus::Collect);
  declare.Operation("DestroyMe", this, &InviteBonus::DestroyMe);
}

void InviteBonus::Start() {
  Overlay->FadeTo(0.75, 0.5);
  ErrorManager::ClientLog("InviteBonus popup opened");
  BonusText->SetText(MyLogger::FormatNumBalance(BonusAmount));
  ShowBalanceWithout(BonusAmount);
}

void InviteBonus::Collect() {
  if (std::exchange(isCollected_, true)) return;
  ErrorManager::ClientLog("Invite bonus collected");
  Run(PlayWinCoinsAnimation());
}

Routine InviteBonus::PlayWinCoinsAnimation() {
  SoundManager::PlayGeneralSound(GeneralSounds::Chips);
  CoinsAnimation->SetActive(true);
  // Moved to the popup's parent so that the coins stay in view while the popup flies off. They are
  // no longer destroyed with it, hence the separate Destroy below.
  CoinsAnimation->SetParent(GetNode()->Parent());
  Overlay->FadeTo(0, 1);
  co_await EndOfFrame();

  // It would hold the popup in place.
  Get<Animator>()->Remove();
  co_await Seconds(0.5);

  GetNode()->MoveYTo(3000, 1);
  co_await Seconds(1);

  // Waits until the popup has left, so the count is not covered.
  CountBalanceUp();
  co_await Seconds(2);

  EventManager::TriggerEvent(eventNames::InviteBonusClosed);
  Destroy(CoinsAnimation);
  DestroyMe();
}

void InviteBonus::DestroyMe() { GetNode()->Destroy(); }

}  // namespace lobby
