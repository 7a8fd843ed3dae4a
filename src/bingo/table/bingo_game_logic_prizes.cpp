// Boosts, square bonuses and the end of the round.
#include "bingo/roundend/bingo_round_end_manager.h"
#include "bingo/table/ball.h"
#include "bingo/table/bingo_boosts.h"
#include "bingo/table/bingo_game_logic.h"
#include "bingo/table/bingo_game_objects.h"
#include "cards/roundend/game_additional_objects_loader.h"
#include "cards/table/opponent.h"
#include "core/config/room_config.h"
#include "core/log/error_manager.h"
#include "core/sound/sound_manager.h"

namespace bingo {

void BingoGameLogic::BoostEvent(const BingoBoostEvent& boost) {
  const bool isOwn = IsPlayer(boost.user);
  if (!isOwn) {
    ErrorManager::ClientLog("Bot Boost Event", boost.ToString());
    // Leaves before the card or the bar is touched.
    if (IsBotBoostHidden(boost)) return;
  }
  const Ref<BingoBoosts> bar = isOwn ? PlayerBoosts : OpponentBoosts;
  const BingoSquares& card = isOwn ? PlayerSquares : OpponentSquares;
  const bool isChests = boost.boostType == BoostTypes::Chests;
  const bool isFalling = isChests || boost.boostType == BoostTypes::Chips;

  BingoSquares marked;
  for (const int index : boost.squares) {
    if (!CheckIndex("boost's square", index, BingoSquareCount)) continue;
    if (isFalling) {
      Run(GenerateChestFallingComplete(card[index], isChests));
    } else {
      // Marked at once and not left to MarkCells, because ResetAllBallsArrows below reads IsMarked
      // to find open squares and possible bingos.
      marked.emplace_back(card[index])->IsMarked = true;
    }
  }

  if (boost.boostType == BoostTypes::Marks) {
    bar->Run(bar->MarkCells(marked));
    ResetAllBallsArrows();
    SoundManager::PlayBingoGameSound(BingoGameSounds::Mark);
  } else {
    bar->Reset();
    SoundManager::PlayBingoGameSound(BingoGameSounds::ChestFall);
  }
  // Ends the wait for the own record. Until then IsBoostUnderWay stays true and the drag handler's
  // CanBeTaken refuses every ball, for taps as well.
  if (isOwn) bar->BoostPlayed();
}

// A bot that is about to win would look foolish spending a boost first.
bool BingoGameLogic::IsBotBoostHidden(const BingoBoostEvent& boost) const {
  // Marks boosts, and any boost of an opponent who is not a bot, are shown in every case.
  if (!Opponent->IsBot || boost.boostType == BoostTypes::Marks) return false;
  for (int slot = 0; slot < TraySize; ++slot) {
    const Ref<Ball> ball = BallInSlot(slot);
    // Left is the opponent's side, so one ball in the tray with this flag is enough to hide the
    // boost.
    if (!ball || !ball->IsBingoLeft) continue;
    ErrorManager::ClientLog("Bot Boost Event - Not showing because bingo is available", std::to_string(slot));
    return true;
  }
  return false;
}

Routine BingoGameLogic::GenerateChestFallingComplete(Ref<BingoSquare> square, bool isChest) {
  const Ref<Node> falling = co_await DropOnSquare(square, isChest);
  // The square takes the item in only after the drop and a further 1.5 seconds. Each square has
  // its own routine, so the items of one boost fall side by side.
  co_await Seconds(1.5);
  square->Integrate(falling, isChest);
}

void BingoGameLogic::SquareBonus(const BingoSquareBonusModel& bonus) {
  const bool isOwn = IsPlayer(bonus.user);
  // Collected before the checks below, so the round's end receives the bonus even if it is not
  // shown on the card.
  if (isOwn) CollectedBonuses.push_back(bonus);
  if (!CheckIndex("bonus square", bonus.square, BingoSquareCount)) return;
  // The test for empty data must stay ahead of front(), which has no meaning on an empty list.
  if (bonus.bonusType != "chip" || bonus.data.empty()) return;
  (isOwn ? PlayerSquares : OpponentSquares)[bonus.square]->ShowChip(bonus.data.front().reward);
}

void BingoGameLogic::GameQuit(const GameQuitEventModel& quit) {
  // A quit is turned into an end record, so both ways out of a round share the steps of
  // RoundEnded.
  RoundEnded(QuitOutcome<BingoGameEndedEvent>(quit));
}

void BingoGameLogic::RoundEnded(const BingoGameEndedEvent& ended) {
  StopPlay();
  ChangeCenterBallsDrag(false);
  OpponentZoneAnimator->SetBool("IsDone", true);
  Run(ClearAllHighlights());
  ShowBoards(true, true, 0.25);

  // The result is seen from p1's side: 1 is a win for a player who is p1, -1 for one who is not,
  // and 0 counts as not won for either.
  const bool isWon = IsPlayer(ended.p1) ? ended.result > 0 : ended.result < 0;
  SettleRound(isWon);
  const Ref<BingoRoundEndManager> roundEnd = Find<GameAdditionalObjectsLoader>("AdditionalObjects")
                                                 ->CreateBingoRoundEndAnimations()
                                                 .As<BingoRoundEndManager>();
  // Handed over before RoundEnded is called, so that the bonuses are in place when it starts.
  roundEnd->CollectedBonuses = CollectedBonuses;
  roundEnd->RoundEnded(ended, isWon, IsGameOver, Config, ParticlesColor);
}

}  // namespace bingo
