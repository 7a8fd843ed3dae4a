// The popups that close a round or a game.
#include <algorithm>

#include "cards/rooms/room_logic.h"
#include "cards/roundend/game_ended_popup.h"
#include "cards/roundend/game_reward.h"
#include "cards/roundend/new_medal_popup.h"
#include "cards/roundend/round_end_manager.h"
#include "core/log/error_manager.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/ui/background_adder.h"
#include "core/ui/timer.h"

namespace cards {
namespace {

constexpr double SecondsTillNextRound = 6;

bool HasChests(const PokerRoomConfig& room) {
  return std::ranges::count(room.SpecialCards, CardValue::Chest) > 0;
}

}  // namespace

// A drawn round passes through here twice. The first pass starts TieBreaker, which clears IsDraw
// and calls this again, and the second goes on to the popups. Room 0 is tested first, so it gets
// neither a tie breaker nor a popup.
Routine RoundEndManager::ShowPopUp(double wait) {
  co_await Seconds(wait);
  if (RoomNumber() == 0) co_return EventManager::TriggerEvent(eventNames::RoundEndAnimationEnded);
  if (IsDraw) {
    ErrorManager::ClientLog("RoundEndManager - Show TieBreaker");
    Run(TieBreaker());
    co_return;
  }

  co_await MakeRoomForPopups();
  if (IsGameOver) {
    co_await ShowGameEndedPopup();
  } else {
    ShowRoundEndPopup();
  }
}

Ref<Node> RoundEndManager::CreatePopup(std::string_view name) const {
  const Ref<Node> popup =
      Resources().LoadTemplate(fmt::format("Prefabs/RoundEnd/{}", name)).Create(PopupsContainer);
  BackgroundAdder::Add(popup, "");
  return popup;
}

void RoundEndManager::ShowRoundEndPopup() {
  ErrorManager::ClientLog("RoundEndManager - Show RoundEnd");
  const Ref<Node> popup = CreatePopup("RoundEnd");
  const Ref<Text> content = popup->Child<Text>("TB_Content");
  const int round = Preferences::GetInt(PlayerPrefsNames::RoundNumber);
  // The text in the prefab is a pattern: each capital X in it becomes the round number, so its
  // wording can hold no other.
  content->SetText(ReplaceAll(content->GetText(), "X", std::to_string(round)));
  popup->Child<Image>("PlayerImageMask/PlayerImage")->SetSprite(PlayerStats::Avatar());
  Run(CountTillNextRound(popup->Child<Text>("TB_Proceeding")));
}

// Rewrites the text once a frame for as long as the timer on the popups' container is counting.
Routine RoundEndManager::CountTillNextRound(Ref<Text> text) {
  const Ref<Timer> RoundEndTimer = PopupsContainer->Get<Timer>();
  RoundEndTimer->JustCount(SecondsTillNextRound);
  while (RoundEndTimer->IsCounting()) {
    text->SetText(fmt::format("PROCEEDING IN {}", RoundEndTimer->RemainingSeconds()));
    co_await EndOfFrame();
  }
  // Going on by itself presses the same button as the player would, so both ways run the same
  // handlers. This happens whenever the timer stops counting, even before its six seconds are
  // over.
  text->GetNode()->Parent()->Child<Button>("B_Continue")->Click();
}

// Chooses the popup by the room's special cards, fills it while it can't be seen, and lets the
// experience changes wait until a medal, if there is one, has been shown.
Routine RoundEndManager::ShowGameEndedPopup() {
  const bool IsBingoPopup = HasChests(*RoomConfig->Config);
  const std::string name = IsBingoPopup ? "BingoGameEnded" : "GameEnded";
  ErrorManager::ClientLog("RoundEndManager - Show " + name);
  const Ref<Node> popup = CreateGameEndedPopup(name);
  if (!popup) co_return;

  if (IsBingoPopup) {
    popup->Get<ChestsGameEndedPopup>()->Init(IsWinner, eventData.chestBonuses, Prize(), RoomConfig->Config);
  } else {
    // The ordinary popup stays inactive during Init. When Init answers false it is never
    // activated, and the controls are shown instead.
    popup->SetActive(false);
    if (!popup->Get<cards::GameEndedPopup>()->Init(IsWinner, Prize(), RoomConfig))
      co_return ShowControlsAfterPopup();
  }
  popup->SetPosition({});
  // The popup with chests is not switched off above, so scale 0 is what hides it during the short
  // wait.
  popup->SetScale(0);
  co_await Seconds(0.1);
  popup->SetActive(true);

  // With a ring bonus the medal popup comes first and FinishHidingMedalPopup is left for when it
  // has gone. Without one that step is taken at once, or the experience would never be counted up.
  if (GameReward::Latest().ringBonus > 0) {
    ShowMedalPopup();
  } else {
    FinishHidingMedalPopup();
  }
}

void RoundEndManager::ShowMedalPopup() {
  ErrorManager::ClientLog("RoundEndManager - Show medal popup");
  CreatePopup("NewMedal")->Get<NewMedalPopup>()->Init(RoomNumber());
}

// The popup of a room with chests goes on by itself.
void RoundEndManager::FinishHidingMedalPopup() {
  if (const auto popup = Shared().GameEndedPopup->Get<cards::GameEndedPopup>())
    popup->Run(popup->HandleXpChanges());
}

}  // namespace cards
