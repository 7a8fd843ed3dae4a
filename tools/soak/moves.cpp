/*
 * Plays the seeded share of a player's turns at the card and Bingo tables. NewGame comes first and
 * may pick a turn to quit on; NewTurn then sets, for each turn, a moment to move and whether the
 * move is the player's own. Act, called repeatedly, waits for that moment, then leaves, moves or
 * answers false, which hands the turn back to the caller.
 */
#include "soak/moves.h"

#include "bingo/table/ball.h"
#include "bingo/table/bingo_drag_handler.h"
#include "bingo/table/bingo_game_logic.h"
#include "bingo/table/bingo_game_objects.h"
#include "cards/table/card.h"
#include "cards/table/game_logic.h"

namespace soak {

using namespace drive;

namespace {

Ref<cards::Card> CardIn(std::string_view row, int slot) {
  const Ref<Node> node = Find(fmt::format("{}{}", row, slot));
  // A slot that is not found reads the same as an empty one.
  return node ? node->GetBelow<cards::Card>() : Ref<cards::Card>();
}

bool HasOpponentCards() {
  for (int slot = 0; slot < cards::GameLogic::HandSlots; ++slot) {
    if (CardIn("HistorySlot", slot)) return true;
  }
  return false;
}

}  // namespace

void Moves::NewGame() {
  turn_ = 0;
  // The -1 matches no turn, as turn_ only counts up from 0.
  quitTurn_ = Below(25) < QuitInTwentyFive ? static_cast<int>(Below(9)) : -1;
}

void Moves::NewTurn() {
  // One turn in twelve takes 5 s plus up to 13, so just under 18; the others take less than 1.5 s.
  const double thought = Below(12) < LongThoughtInTwelve ? 5 + Seconds(LongestThought - 5) : Seconds(1.5);
  moveAt_ = RunSeconds() + thought;
  isOwnMove_ = Below(4) < OwnMoveInFour;
  ++turn_;
}

bool Moves::Act(Driver& driver) {
  driver.MakeCurrent();
  if (RunSeconds() < moveAt_) {
    // The short wait lets the game run on, and true asks the caller to come back instead of moving
    // itself.
    driver.Wait(0.1);
    return true;
  }
  // Leave ends in a throw, so nothing below runs on the quitting turn.
  if (turn_ == quitTurn_) Leave(driver);
  if (!isOwnMove_) return false;
  // Cleared before the try, so a turn gets one own move at most, even when nothing could be taken.
  isOwnMove_ = false;
  const bool hasMoved = Find<cards::GameLogic>("Canvas") ? MoveCard(driver) : TakeBall(driver);
  ownMoves_ += hasMoved;
  return hasMoved;
}

// Any card that may be taken, into any free slot: a robber only once the opponent has a card to lose.
bool Moves::MoveCard(Driver& driver) {
  // One entry for each pair of card and free slot: two cards and three free slots give six moves
  // to draw from.
  std::vector<std::pair<Ref<cards::Card>, Ref<Node>>> moves;
  for (int from = 0; from < cards::GameLogic::BankSlots; ++from) {
    const Ref<cards::Card> card = CardIn("Center", from);
    if (!card || card->value > CardValue::Robber || !ReachOf(card->GetNode())) continue;
    if (card->value == CardValue::Robber && !HasOpponentCards()) continue;
    for (int to = 0; to < cards::GameLogic::HandSlots; ++to) {
      if (!CardIn("Right", to)) moves.emplace_back(card, Find(fmt::format("Right{}", to)));
    }
  }
  if (moves.empty()) return false;
  const auto& [card, slot] = moves[Below(moves.size())];
  driver.Drag(card->GetNode(), slot);
  return true;
}

// Any ball that may be taken, by a tap or by a drag onto the card.
bool Moves::TakeBall(Driver& driver) {
  const Ref<bingo::BingoGameLogic> table = Find<bingo::BingoGameLogic>("Canvas");
  if (!table) return false;
  std::vector<Ref<bingo::Ball>> balls;
  for (int slot = 0; slot < std::ssize(table->CenterSlots); ++slot) {
    const Ref<bingo::Ball> ball = table->BallInSlot(slot);
    if (ball && ball->Get<bingo::BingoDragHandler>()->CanBeTaken() && ReachOf(ball->GetNode()))
      balls.push_back(ball);
  }
  if (balls.empty()) return false;
  const Ref<bingo::Ball> ball = balls[Below(balls.size())];
  if (Below(2) == 0) {
    driver.Tap(ball->GetNode());
  } else {
    driver.Drag(ball->GetNode(), table->GameObjects->PlayerSquaresContainer);
  }
  return true;
}

void Moves::Leave(Driver& driver) {
  // Cleared before the taps, so that leaving is tried only once in a game, however they turn out.
  quitTurn_ = -1;
  ++gamesLeft_;
  driver.TapWhenUsable("MenuButton");
  driver.TapWhenUsable("op:GameMenu.ShowQuitPopup");
  driver.TapWhenUsable("ExitButton");
  throw LeftTheTable{};
}

}  // namespace soak
