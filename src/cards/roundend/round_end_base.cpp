/*
 * Carries a round end from its result to the next popup and leaves the steps that differ between
 * games to overrides. Begin stores the outcome and holds BeginAnimations back until the tweens
 * have ended. Rounds ended by a quit or a time-out pass through ShowQuitPopup, and closing that
 * popup leads on to ShowPopUp. The game-ended popup is kept in shared state, where code without a
 * reference to this component can reach it.
 */
#include "cards/roundend/round_end_base.h"

#include "cards/roundend/game_actions.h"
#include "cards/roundend/game_reward.h"
#include "core/assets/assets_manager.h"
#include "core/log/error_manager.h"
#include "core/scenes/scenes.h"
#include "platform/io/device.h"

namespace cards {

Ref<RoundEndBase> RoundEndBase::OfTable() {
  const auto ofCards = Find<RoundEndBase>("RoundEndAnimations");
  return ofCards ? ofCards : Find<RoundEndBase>("BingoRoundEndAnimations");
}

void RoundEndBase::Declare(Declaration& declare) {
  declare.Field("QuitPopup", QuitPopup);
  declare.Field("CoinsAnimationCollectSmall", CoinsAnimationCollectSmall);
  declare.Field("CoinsAnimationCollectBig", CoinsAnimationCollectBig);
  declare.Field("PopupsContainer", PopupsContainer);
  declare.Operation("HideQuitPopup", this, &RoundEndBase::HideQuitPopup);
}

void RoundEndBase::Start() {
  // In the tutorial scene the container stays the one declared in content.
  if (Stage::SceneName() != Scenes::Tutorial) PopupsContainer = Find("PopUpsCanvas");
}

void RoundEndBase::Begin(bool isWonRound, bool isGameOver) {
  ErrorManager::ClientLog(fmt::format("Round Ended. isWinner: {}", BoolText(isWonRound)));
  IsWinner = isWonRound;
  IsGameOver = isGameOver;
  Run(WaitForTweensToEnd());
}

Routine RoundEndBase::WaitForTweensToEnd() {
  co_await While(IsAnyTweenPlaying);
  co_await NextFrame();
  BeginAnimations();
}

// A winner by time-out goes straight to the next popup, and a loser by time-out sees the quit
// popup as it is. A winner whose opponent quit sees it reworded by ShowOpponentLeft, and the one
// who quit sees nothing.
void RoundEndBase::ShowQuitPopup(bool isTimeOut) {
  if (isTimeOut && IsWinner) {
    Run(ShowPopUp(0));
    return;
  }
  // A player who quit is already leaving through the game menu.
  if (!isTimeOut && !IsWinner) return;

  ErrorManager::ClientLog("Show QuitPopup");
  Device::KeepScreenAwake(false);
  QuitPopup->SetActive(true);
  if (IsWinner) ShowOpponentLeft();
}

void RoundEndBase::HideQuitPopup() {
  ErrorManager::ClientLog("Hide QuitPopup");
  QuitPopup->SetActive(false);
  Run(ShowPopUp(0));
}

Routine RoundEndBase::MakeRoomForPopups() {
  AssetsManager::Unload("handanimations/handanimation_tie", false);
  co_await EndOfFrame();
}

Ref<Node> RoundEndBase::CreateGameEndedPopup(std::string_view name) {
  const Template popup = Resources().LoadTemplate(fmt::format("Prefabs/RoundEnd/{}", name));
  if (!popup) {
    ErrorManager::ClientError(fmt::format("RoundEndManager {}Popup is null", name));
    ShowControlsAfterPopup();
    return {};
  }
  const Ref<Node> created = popup.Create(PopupsContainer);
  created->SetPosition({0, 5000});
  Shared().GameEndedPopup = created;
  return created;
}

void RoundEndBase::ShowControlsAfterPopup() {
  ErrorManager::ClientError("RoundEndManager GameEndedPopup is null");
  GetNode()->Add<GameActions>()->ShowControlsAfterPopup();
}

void RoundEndBase::RestartCollectAnimations() {
  for (const Ref<Node>& coins : {CoinsAnimationCollectSmall, CoinsAnimationCollectBig}) {
    // Activation is what starts the animation, so coins that are already active must be switched
    // off first to play again.
    coins->SetActive(false);
    coins->SetActive(true);
  }
}

double RoundEndBase::Prize() const { return IsWinner ? GameReward::Latest().chips : 0; }

}  // namespace cards
