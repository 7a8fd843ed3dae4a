// Plays Bingo by looking at the cards and the tray.
#include <algorithm>

#include "bingo/table/ball.h"
#include "bingo/table/bingo_boosts.h"
#include "bingo/table/bingo_drag_handler.h"
#include "bingo/table/bingo_game_logic.h"
#include "bingo/table/bingo_game_objects.h"
#include "core/session/player_stats.h"
#include "drive/play.h"

namespace drive {
namespace {

using namespace bingo;

// What a number is worth to a card: the more the fuller its lines are, and by far the most for a fifth mark.
int WorthTo(const BingoSquares& card, int number) {
  const std::optional<int> square = OpenSquareIndex(card, number);
  if (!square) return 0;
  const BingoMarks marks = BingoCheck::MarksOf(card);
  int worth = 0;
  for (const BingoLine& line : BingoLines()) {
    if (std::ranges::count(line, *square) == 0) continue;
    const int marked = MarksInLine(marks, line);
    worth += marked == BingoSide - 1 ? 10000 : 1 << (2 * marked);
  }
  return worth;
}

std::vector<Ref<Ball>> BallsToTake(const BingoGameLogic& table) {
  std::vector<Ref<Ball>> balls;
  for (int slot = 0; slot < std::ssize(table.CenterSlots); ++slot) {
    const Ref<Ball> ball = table.BallInSlot(slot);
    if (ball && ball->Get<BingoDragHandler>()->CanBeTaken() && ReachOf(ball->GetNode()))
      balls.push_back(ball);
  }
  return balls;
}

bool CanBoost(const BingoBoosts& bar) {
  return core::PlayerStats::BingoBoosts() > 0 && !bar.IsBoostCallMade && IsShown(bar.BoostButton) &&
         ReachOf(bar.BoostButton);
}

}  // namespace

bool CanTakeBall(Driver& driver) {
  driver.MakeCurrent();
  const Ref<BingoGameLogic> table = Find<BingoGameLogic>("Canvas");
  return table && !BallsToTake(*table).empty();
}

bool TakeBingoStep(Driver& driver) {
  driver.MakeCurrent();
  const Ref<BingoGameLogic> table = Find<BingoGameLogic>("Canvas");
  if (!table || table->IsRoundEnded() || !TableLogic::IsPlayerTurn()) return false;
  if (CanBoost(*table->PlayerBoosts)) {
    driver.Tap(table->PlayerBoosts->BoostButton);
    // Long enough to see what it brought.
    driver.Wait(1);
    return true;
  }

  const std::vector<Ref<Ball>> balls = BallsToTake(*table);
  if (balls.empty()) return false;
  const Ref<Ball> best = std::ranges::max(balls, {}, [&](const Ref<Ball>& ball) {
    return 2 * WorthTo(table->PlayerSquares, ball->Value) + WorthTo(table->OpponentSquares, ball->Value);
  });
  // Both ways of taking a ball get their share of every game.
  if (best->Value % 2 == 0) {
    driver.Tap(best->GetNode());
  } else {
    driver.Drag(best->GetNode(), table->GameObjects->PlayerSquaresContainer);
  }
  return true;
}

}  // namespace drive
