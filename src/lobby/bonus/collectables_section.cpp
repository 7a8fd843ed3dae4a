/*
 * Runs the card lobby's hourly bonus from countdown to celebration. Start gathers the scene's
 * parts and starts the timer, Update redraws text and bar each frame, and HourlyTimerTick brings
 * the button out. A valid press requests the bonus, and ShowCollected handles the reply: it plays
 * the Wildo or the ordinary show, puts the button away and starts the timer again.
 * IsSuperBonusTime tells which kind is due and steers the texts, the pictures and the show.
 */
#include "lobby/bonus/collectables_section.h"

#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/ui/sprites_animator.h"
#include "core/ui/timer.h"
#include "lobby/bonus/bonus_rules.h"
#include "lobby/bonus/shown_balance.h"
#include "lobby/bonus/wildo_bonus.h"
#include "platform/audio/audio_player.h"

namespace lobby {
namespace {

constexpr auto FriendsAmountKey = "FriendsAmount";

}  // namespace

REGISTER_COMPONENT(CollectablesSection);

void CollectablesSection::Declare(Declaration& declare) {
  declare.Field("HourlyParticles", HourlyParticles);
  declare.Field("CollectionAnimation", CollectionAnimation);
  declare.Field("Celebration", Celebration);
  declare.Field("CelebrationText", CelebrationText);
  declare.Field("BonusAnimator", BonusAnimator);
  declare.Field("Overlay", Overlay);
  declare.Field("HourlyBtn", HourlyBtn);
  declare.Operation("HourlyButtonPressed", this, &CollectablesSection::HourlyButtonPressed);
  declare.Operation("FriendsAmountChange", this, &CollectablesSection::FriendsAmountChange);
}

void CollectablesSection::Start() {
  // Leaves before anything is looked up, so HourlyTimer is still null in a disabled section;
  // OnFocus tests for that.
  if (!SceneLoader::Current().firstSceneLoaded) return SetEnabled(false);
  EventManager::StartListening(eventNames::PopupOpen, {this, [this] { IsPopupOpen = true; }});
  EventManager::StartListening(eventNames::PopupClosed, {this, [this] { IsPopupOpen = false; }});
  EventManager::StartListening(eventNames::LevelChanged, {this, &CollectablesSection::LevelChanged});
  // Must be subscribed before StartTimer, which hands this event's name to the timer.
  EventManager::StartListening(eventNames::HourlyTimerTick, {this, &CollectablesSection::HourlyBonusReady});

  TB_Hourly = Find<Text>("TB_HourlyBonus");
  HourlyTimer = Find("B_CollectHourlyBonus")->Add<Timer>();
  HourlyProgressBar = Find("HourlyProgressBar");
  // The width at full fill, from which Update works out the bar's offset.
  HourlyProgressBarFull = HourlyProgressBar->Size().x;
  HourlyBonusChip = Find<Image>("HourlyBonusChip");
  lights_ = Find<SpritesAnimator>("LigthsAnimation");
  // Both pictures are saved before ShowChip or HourlyBonusReady can replace them; later there
  // would be no original to return to.
  HourlySprite = HourlyBtn->GetSprite();
  HourlyBonusChipSprite = HourlyBonusChip->GetSprite();

  FriendsAmount = Preferences::GetInt(FriendsAmountKey, 8);
  // A change of 0 still applies the lower limit and writes the value, so the preference exists
  // from the first visit on.
  FriendsAmountChange(0);
  LevelChanged();
  IsSuperBonusTime = IsSuperBonusNext(PlayerStats::Current().HourlyBonusCount);
  ShowChip(IsSuperBonusTime);
  StartTimer();
}

// Last, so that a missing or unreadable end time is reported once and the rest of the section stands. The
// bonus is then offered, and the server's reply to the collect brings the time again.
void CollectablesSection::StartTimer() {
  try {
    HourlyTimer->Init(eventNames::HourlyTimerTick);
  } catch (const std::exception& error) {
    ErrorManager::ClientError("Hourly timer has no stored time", error.what());
    HourlyTimer->JustCount(0);
  }
}

void CollectablesSection::Update() {
  const std::string time = HourlyTimer->RemainingTime();
  // The leading 1.0 makes this a double multiplication, so a large bonus with a promotion cannot
  // overflow an int.
  const double amount = 1.0 * CurrentBonusAmount * PromotionFactor("hourly");
  TB_Hourly->SetText(IsSuperBonusTime ? "WILDO BONUS IN: " + time
                                      : MyLogger::FormatNum(amount) + " CHIPS IN: " + time);
  const double fill = HourlyBarFill(PlayerStats::Current().HourlyBonusCount, HourlyTimer->FillAmount());
  // The bar is slid and not scaled: at a width of 400, a fill of 0.5 puts it at -200 and a full
  // one at 0.
  HourlyProgressBar->SetPosition({HourlyProgressBarFull * (fill - 1), 0});
}

void CollectablesSection::OnFocus(bool hasFocus) {
  if (hasFocus && HourlyTimer) HourlyTimer->StartCountDown();
}

void CollectablesSection::FriendsAmountChange(int delta) {
  FriendsAmount = std::max(0, FriendsAmount + delta);
  Preferences::SetInt(FriendsAmountKey, FriendsAmount);
}

// Takes the amount from the player's stats; after a collect the server's next amount replaces it
// until the level changes again.
void CollectablesSection::LevelChanged() { CurrentBonusAmount = PlayerStats::Current().HourlyBonus; }

void CollectablesSection::HourlyBonusReady() {
  HourlyBtn->SetSprite(IsSuperBonusTime ? Resources().LoadSprite("Lobby/WildoBonus") : HourlySprite);
  // Enabled lights mean that the button is already on offer, so a repeated event does not restart
  // its entrance.
  if (!lights_->IsEnabled()) {
    BonusAnimator->SetEnabled(true);
    BonusAnimator->SetBool("IsReset", false);
    BonusAnimator->Play("BonusReady");
    OfferButton(true);
    lights_->StartAnimation("Lobby/LightsAnimation/", "LightsAnimation");
    HourlyParticles->StartResourcesAnimation();
  }
  CollectionAnimation->GetNode()->SetActive(true);
  CollectionAnimation->ReloadResourcesAnimation();
}

// A hidden button must not take a tap, which would count as an early collect.
void CollectablesSection::OfferButton(bool isOffered) {
  // The picture and the button are switched together, so what can be seen and what can be tapped
  // stay the same.
  HourlyBtn->SetEnabled(isOffered);
  HourlyBtn->Get<Button>()->SetEnabled(isOffered);
}

void CollectablesSection::HourlyButtonPressed() {
  // While a collect is under way further taps are dropped, so one bonus is not requested twice.
  if (IsCollecting) return;
  if (HourlyTimer->IsFinishCountdown()) return RequestBonus();
  // A press before the time is up means that the screen and the timer disagree; it is logged and
  // the game goes back to the splash scene.
  ErrorManager::ClientError("HourlyButtonPressed but is not ready");
  SceneLoader::LoadSplashScene();
}

// Until IsSuperBonusTime is reassigned it still describes the bonus just collected, so the choice
// of show has to come before that line. What follows undoes HourlyBonusReady and is the same for
// both kinds.
void CollectablesSection::ShowCollected(const CollectBonusModel& reply) {
  const PlayerStats& player = PlayerStats::Current();
  CurrentBonusAmount = reply.nextBonusAmount;
  Preferences::SetInt(PlayerPrefsNames::NextBonusAmount, CurrentBonusAmount);
  if (IsSuperBonusTime) {
    WildoBonus::Show(reply.bonusAmount);
    HourlyBtn->SetSprite(HourlySprite);
    // After the Wildo the ordinary chip returns, since a new round begins.
    Run(WaitAndSwap(false));
  } else {
    MyLogger::Debug(fmt::format("Hourly Bonus: {}x{}={}", player.HourlyBonus,
                                player.Tier.HourlyBonusMultiplier, reply.bonusAmount));
    // With a count of 4 or 9 the next bonus is the round's fifth, so the Wildo chip takes its
    // place.
    if (IsSuperBonusNext(player.HourlyBonusCount)) Run(WaitAndSwap(true));
    HourlyBonusCollected(reply.bonusAmount);
  }
  IsSuperBonusTime = reply.isNextBonusIsSuper;

  BonusAnimator->SetBool("IsReset", true);
  OfferButton(false);
  lights_->StopAnimation();
  HourlyParticles->StopAnimation();
  HourlyTimer->Init("");
}

// Starts the show for an ordinary bonus. The balance does not move yet; EndAnimation counts it up
// when the frames have finished.
void CollectablesSection::HourlyBonusCollected(int amount) {
  EventManager::TriggerEvent(eventNames::HourlyBonusCollected);
  // EndAnimation hides this node after each show, so it has to be made active again.
  CollectionAnimation->GetNode()->SetActive(true);
  CollectionAnimation->StartResourcesAnimation({this, &CollectablesSection::EndAnimation});
  CollectionAnimation->Get<AudioPlayer>()->Play();
  CelebrationText->SetText("+" + MyLogger::FormatNumBalance(amount));
  Celebration->SetActive(true);
  Overlay->FadeTo(0.66, 0.5);
}

// Called by the animation itself at its end; it clears the overlay and the celebration that
// HourlyBonusCollected put up.
void CollectablesSection::EndAnimation(Ref<SpritesAnimator> animator) {
  Overlay->FadeTo(0, 0.5);
  CountBalanceUp();
  animator->GetNode()->SetActive(false);
  Celebration->SetActive(false);
}

void CollectablesSection::ShowChip(bool isWildo) {
  HourlyBonusChip->SetSprite(isWildo ? Resources().LoadSprite("Lobby/WildoChip") : HourlyBonusChipSprite);
}

// The kind is passed in and not read after the wait, because ShowCollected changes
// IsSuperBonusTime in the meantime.
Routine CollectablesSection::WaitAndSwap(bool isWildo) {
  co_await Seconds(1.5);
  ShowChip(isWildo);
}

}  // namespace lobby
