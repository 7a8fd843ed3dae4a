/*
 * Keeps the top bar's texts in step with the player's stats and animates the balance after a
 * reward. Start and the change events lead to UpdateBalance, which shows the real balance at once;
 * GraduallyUpdateBalance runs CountUp from the shown amount to the real one. Both work on Balance,
 * the shown amount, and countUp_, the running animation. A bonus is therefore counted only if the
 * shown amount is still below the real one.
 */
#include "lobby/lobby/info_section.h"

#include <cmath>

#include "core/assets/assets_manager.h"
#include "core/events/event_manager.h"
#include "core/log/my_logger.h"
#include "core/session/player_stats.h"
#include "core/sound/sound_manager.h"
#include "core/ui/sprites_animator.h"

namespace lobby {
namespace {

constexpr double CountUpSeconds = 1.5;
constexpr double SoundFadeSeconds = 0.3;
constexpr double GlareReach = 400;

void FlashCoin() {
  const auto coin = Find<SpritesAnimator>("FlashingCoinAnimation");
  // The flash is an extra: without the coin or its bundle it is left out, and the count-up runs
  // all the same.
  if (!coin || !AssetsManager::IsBundleReady(coin->AssetBundleName)) return;
  coin->ReloadAssetBundleAnimation();
  coin->StartBundleAnimation();
}

}  // namespace

REGISTER_COMPONENT(InfoSection);

void InfoSection::Declare(Declaration& declare) {
  declare.Field("TB_Score", TB_Score);
  declare.Field("TB_Lvl", TB_Lvl);
  declare.Field("TB_Boosts", TB_Boosts);
  declare.Field("TB_LevelProgressBar", TB_LevelProgressBar);
  declare.Field("LevelProgressBar", LevelProgressBar);
  declare.Field("GetCoinsGlare", GetCoinsGlare);
  declare.Field("IsBingoLobby", IsBingoLobby);
}

void InfoSection::Start() {
  EventManager::StartListening(eventNames::BalanceChanged, Callback<>{this, &InfoSection::UpdateBalance});
  EventManager::StartListening(eventNames::BingoBoostsCountChanged,
                               Callback<>{this, &InfoSection::BIngoBoostsCountChanged});
  EventManager::StartListening(eventNames::XPChanged, Callback<>{this, &InfoSection::XPChangedAction});
  // The events tell only of changes, so the first texts are set by calling the handler directly.
  XPChangedAction();
  if (GetCoinsGlare) SweepGlare();
}

void InfoSection::XPChangedAction() {
  const float progress = std::abs(PlayerStats::NextLevellPercent());
  // Rounded down before it is formatted, so 0.999 shows as "99%" and not as a full level. The bar
  // itself gets the exact fraction.
  TB_LevelProgressBar->SetText(fmt::format("{:.0f}%", std::floor(progress * 100)));
  LevelProgressBar->SetFill(progress);
  SetInfoTexts();
}

void InfoSection::SetInfoTexts() {
  UpdateBalance();
  // UpdateBalance has just written the ordinary format, and this writes the Bingo one over it, so
  // it must come second.
  if (IsBingoLobby) TB_Score->SetText(MyLogger::FormatNumBingoLobbyBalance(Balance));
  TB_Lvl->SetText(std::to_string(PlayerStats::Current().Level));
  BIngoBoostsCountChanged();
}

void InfoSection::BIngoBoostsCountChanged() {
  if (TB_Boosts) TB_Boosts->SetText(std::to_string(PlayerStats::BingoBoosts()));
}

// A stopped routine never reaches its last line, the one that fades the sound, so the sound is
// ended here as well.
void InfoSection::UpdateBalance() {
  // A count-up would go on to the balance of before.
  if (countUp_.IsRunning()) SoundManager::StopLobbySound(SoundFadeSeconds);
  countUp_.Stop();
  SetBalance(PlayerStats::Current().Balance);
}

void InfoSection::SetBalance(double newBalance) {
  Balance = newBalance;
  TB_Score->SetText(MyLogger::FormatNumLobbyBalance(Balance));
}

void InfoSection::GraduallyUpdateBalance() {
  SoundManager::PlayLobbySound(LobbySounds::BalanceIncrease);
  FlashCoin();
  // Two at once would fight over the text, and the newer one knows the newer balance.
  countUp_.Stop();
  countUp_ = Run(CountUp());
}

void InfoSection::GraduallyUpdateBalanceAfterDelay(double delay) {
  // The target is read when the count starts, not when the delay does, so a balance that changes
  // during the wait is counted to its newer value.
  After(delay, [this] { GraduallyUpdateBalance(); });
}

Routine InfoSection::CountUp() {
  const double start = Balance;
  const double target = PlayerStats::Current().Balance;
  for (double passedTime = FrameTime; Balance < target; passedTime += FrameTime) {
    // From 1000 to 1600, half a second in shows 1000 + 600 * 0.5 / 1.5 = 1200. The cap makes the
    // last step land exactly on the target, which ends the loop. A target that is not above the
    // start skips the loop, and only the sound is faded.
    SetBalance(std::min(target, start + (target - start) * passedTime / CountUpSeconds));
    co_await NextFrame();
  }
  SoundManager::StopLobbySound(SoundFadeSeconds);
}

// An endless loop, so that nobody who waits for the tweens to end waits for it.
void InfoSection::SweepGlare() {
  GetCoinsGlare->SetPosition({-GlareReach, GetCoinsGlare->Position().y});
  // One round is a pause of 1 second, a sweep of 3 and a pause of 2, so the glare passes every 6
  // seconds.
  Sequence(this).Pause(1).Then(GetCoinsGlare->MoveXTo(GlareReach, 3)).Pause(2).WithLoops(Endless);
}

void LobbyTopBar::GraduallyUpdateBalance() {
  if (const auto topBar = InfoSection::Current()) topBar->GraduallyUpdateBalance();
}

}  // namespace lobby
