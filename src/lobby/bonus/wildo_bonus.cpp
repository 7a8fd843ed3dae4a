/*
 * Plays a scratch card on a fixed timeline that begins in Start and needs no input from the
 * player. StartScracthAnimation ends in FinishedScratching, which runs HideWildoBonus; that slides
 * the card away, brings the music back, starts the balance count-up and destroys the node. The
 * music's volume is saved before the fade, because afterwards it could no longer be read.
 */
#include "lobby/bonus/wildo_bonus.h"

#include "core/assets/assets_manager.h"
#include "core/log/my_logger.h"
#include "core/ui/sprites_animator.h"
#include "lobby/bonus/shown_balance.h"
#include "platform/audio/audio_player.h"

namespace lobby {
namespace {

Ref<AudioPlayer> Music() { return Find<AudioPlayer>("BackgroundMusic"); }

}  // namespace

REGISTER_COMPONENT(WildoBonus);

void WildoBonus::Show(int bonusAmount) {
  const Ref<Node> popup = Resources().LoadTemplate("Prefabs/WildoBonus").Create(Find("AdditionalObjects"));
  popup->SetName("WildoBonus");
  // First read two seconds into the routine, when the message is set, so setting it after Create
  // is early enough.
  popup->Get<WildoBonus>()->BonusAmount = bonusAmount;
}

void WildoBonus::Declare(Declaration& declare) {
  declare.Field("Overlay", Overlay);
  declare.Field("Container", Container);
  declare.Field("PrizeMessage", PrizeMessage);
  declare.Field("ScratchAreaIdle", ScratchAreaIdle);
  declare.Field("CardAnimation", CardAnimation);
  declare.Field("ScratchAnimation", ScratchAnimation);
  declare.Field("Chip", Chip);
}

void WildoBonus::Start() {
  // Each tune has a full volume of its own.
  musicVolume_ = Music()->Volume();
  Music()->VolumeTo(0, 0.25);
  Overlay->FadeTo(0.67, 1);
  Container->SetWorldPosition({0, -2500});
  Run(StartScracthAnimation());
}

Routine WildoBonus::StartScracthAnimation() {
  // Asked once, so that a bundle that becomes ready during the waits cannot start the card's
  // animation without the chip's.
  const bool hasCard = AssetsManager::IsBundleReady(AssetsNames::scratchcard);
  Container->MoveTo({}, 2.5);
  co_await Seconds(0.75);

  if (hasCard) Chip->SetBool("IsAnimate", true);
  co_await Seconds(1.25);

  PrizeMessage->SetText("You win " + MyLogger::FormatNumBalance(BonusAmount) + " chips");
  if (hasCard) CardAnimation->StartBundleAnimation();
  if (AssetsManager::IsBundleReady(AssetsNames::scratcharea)) {
    ScratchAnimation->StartBundleAnimation({this, &WildoBonus::FinishedScratching});
  }
  ScratchAreaIdle->Destroy();
  co_await Seconds(1.25);

  // Ends the scratching even when the bundle was not ready and no animation can report its end.
  FinishedScratching(ScratchAnimation);
}

void WildoBonus::FinishedScratching(Ref<SpritesAnimator> animator) {
  // Both the animation's end and the routine's timer lead here. The first sets the flag and the
  // second returns, so the card leaves once.
  if (std::exchange(isLeaving_, true)) return;
  if (animator) animator->Remove();
  Run(HideWildoBonus());
}

Routine WildoBonus::HideWildoBonus() {
  co_await Seconds(2);
  Container->MoveTo({0, 2500}, 2);
  Overlay->FadeTo(0, 1);
  Music()->VolumeTo(musicVolume_, 0.5);
  co_await Seconds(0.5);

  CountBalanceUp();
  // With the half second above this makes the 2 seconds of the slide, so the node is destroyed
  // only when the slide is over.
  co_await Seconds(1.5);

  AssetsManager::Unload(AssetsNames::scratchcard, true);
  AssetsManager::Unload(AssetsNames::scratcharea, true);
  GetNode()->Destroy();
}

}  // namespace lobby
