/*
 * Keeps the total that presents have brought in the preferences and shows it as a climbing
 * counter. Start restores the stored total, and a `CollectPresent` event runs a routine that
 * raises the target and sets the step. Update then moves the shown amount towards the target frame
 * by frame until the two are equal.
 */
#include "cards/table/santa.h"

#include <algorithm>

#include "core/log/my_logger.h"
#include "core/session/player_prefs_names.h"
#include "core/sound/set_random_clip.h"
#include "core/sound/sound_manager.h"

namespace cards {
namespace {

constexpr int CountingFrames = 120;

void PlayRandomClip(const Ref<SetRandomClip>& clips) {
  clips->Set();
  clips->Source->Play();
}

}  // namespace

REGISTER_COMPONENT(Santa);

void Santa::Declare(Declaration& declare) {
  declare.Field("PrizeCounterAnimator", PrizeCounterAnimator);
  declare.Field("PrizeCounter", PrizeCounter);
  declare.Field("CardFlipped", CardFlipped);
  declare.Field("Level1Sounds", Level1Sounds);
  declare.Field("Level2Sounds", Level2Sounds);
  declare.Field("Level3Sounds", Level3Sounds);
}

void Santa::Start() {
  // Round 1 begins at zero; later rounds carry on from the stored total.
  if (Preferences::GetInt(PlayerPrefsNames::RoundNumber) == 1) {
    Preferences::SetInt(PlayerPrefsNames::PresentsTotalBonus, 0);
  }
  Coins = TargetCoins = static_cast<double>(Preferences::GetInt64(PlayerPrefsNames::PresentsTotalBonus));
  ShowCoins();
  if (Coins > 0) PrizeCounterAnimator->SetTrigger("InOut");
  EventManager::StartListening(eventNames::CollectPresent, {this, &Santa::CollectPresent});
  EventManager::StartListening(eventNames::PresentDrawn, {this, &Santa::PresentDrawn});
}

void Santa::Update() {
  if (Coins == TargetCoins) return;
  // The cap lands the last step exactly on the target, and the equality test above needs that to
  // stop the count.
  Coins = std::min(Coins + Jumps, TargetCoins);
  ShowCoins();
}

void Santa::CollectPresent(const EventPayload& data) { Run(CountUp(ParseDouble(data.at(0)))); }

Routine Santa::CountUp(double bonus) {
  // Read before the wait: a counter still at zero gets a second to appear before it climbs.
  const bool isHidden = Coins == 0;
  if (isHidden) PrizeCounterAnimator->SetTrigger("InOut");
  co_await Seconds(isHidden ? 1 : 0);

  // On top of the last target, so that a present still being counted is not lost.
  TargetCoins += bonus;
  // With 50 shown, an old target of 100 and a bonus of 190, the target is 290 and the step (290 -
  // 50) / 120 = 2.
  Jumps = (TargetCoins - Coins) / CountingFrames;
  SoundManager::PlayLobbySound(LobbySounds::BalanceIncrease);
  const int64_t total = Preferences::GetInt64(PlayerPrefsNames::PresentsTotalBonus);
  Preferences::SetInt(PlayerPrefsNames::PresentsTotalBonus, total + static_cast<int64_t>(bonus));
}

void Santa::ShowCoins() { PrizeCounter->SetText("$" + MyLogger::FormatNumBalance(Coins)); }

void Santa::PresentDrawn() { PlayRandomClip(CardFlipped); }

void Santa::PlayFlippedSound(int bonusLevel) {
  PlayRandomClip(bonusLevel == 3 ? Level3Sounds : bonusLevel == 2 ? Level2Sounds : Level1Sounds);
}

}  // namespace cards
