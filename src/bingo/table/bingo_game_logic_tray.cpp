// The deal, and the balls that enter, close up and leave.
#include "bingo/table/ball.h"
#include "bingo/table/bingo_game_logic.h"
#include "bingo/table/bingo_game_objects.h"
#include "core/sound/sound_manager.h"

namespace bingo {
namespace {

constexpr double FullTurn = 360;

// Rolls on from where the ball rests, whatever it was doing before.
void BeginRolling(const Ref<Node>& ball, const Ref<Node>& newParent) {
  // The old tweens must go first, or an entry roll still under way would keep pulling the ball
  // towards its former slot. The rotation is reset because a ball that has rolled in was turned by
  // whole turns: from 0, a target of 360 gives one full turn.
  KillTweensOf(ball);
  ball->SetParent(newParent);
  ball->SetRotation(0);
  ball->SetScale(1);
}

}  // namespace

// The event is taken by value because the routine uses it again after each wait. The cards are
// dealt before `GameObjects->Init()`, which copies the numbers of the squares into its own lists.
Routine BingoGameLogic::SetTable(BingoGameStartedEvent start) {
  const bool isP1 = IsPlayer(start.p1);
  DealCard(isP1 ? PlayerSquares : OpponentSquares, start.board1, start.chests1, start.coins1);
  DealCard(isP1 ? OpponentSquares : PlayerSquares, start.board2, start.chests2, start.coins2);
  GameObjects->Init();
  SoundManager::PlayBingoGameSound(BingoGameSounds::ChestFall);

  for (int slot = 0; slot < TraySize; ++slot) {
    // This point comes 2 * 0.75 = 1.5 seconds after the deal. A chest or chip drops after 0.3
    // seconds at most, so all of them are in their lists by now.
    if (slot == 2) IntegrateFallen();
    GenerateBall(start.balls[slot], slot);
    co_await Seconds(0.75);
  }

  // A ball is sent every 0.75 seconds and rolls 0.5 seconds per slot, so slot 0 is filled after
  // 2.5 seconds, slot 1 after 2.75 and slot 4 after 3.5. The loop ends at 3.75, when all five lie
  // still.
  ActivateArrows();
  SetPlayerTurn(start.serverTime);
  SetNextPlayer(true);
  EventManager::TriggerEvent(eventNames::BingoGameFinishedSettingTable);
  FinishEvent();
}

void BingoGameLogic::DealCard(const BingoSquares& card, const std::vector<int>& numbers,
                              const std::vector<bool>& chests, const std::vector<bool>& chips) {
  for (int index = 0; index < BingoSquareCount; ++index) {
    card[index]->Set(numbers[index]);
    // An empty list means that the card has none of that kind. Otherwise it needs an entry for
    // every square.
    if (!chests.empty() && chests[index]) Run(GenerateChestFalling(card[index], true));
    if (!chips.empty() && chips[index]) Run(GenerateChestFalling(card[index], false));
  }
  // Marked from the deal on, so `OpenSquare` never offers it and `Integrate` discards a chest or
  // chip that falls on it.
  card[FreeSquare]->IsMarked = true;
}

Task<Ref<Node>> BingoGameLogic::DropOnSquare(Ref<BingoSquare> square, bool isChest) {
  co_await Seconds(Random().Real(0, 0.3));
  const Ref<Node> falling = (isChest ? SourceChestFall : SourceChipFall).Create(square->GetNode());
  falling->SetPosition({});
  co_return falling;
}

Routine BingoGameLogic::GenerateChestFalling(Ref<BingoSquare> square, bool isChest) {
  const Ref<Node> falling = co_await DropOnSquare(square, isChest);
  (isChest ? FallingChests : FallingChips).push_back(falling);
}

void BingoGameLogic::IntegrateFallen() {
  // `DropOnSquare` created each one under its square's node, which is how the square is found
  // again here.
  for (const Ref<Node>& chest : FallingChests) chest->GetAbove<BingoSquare>()->Integrate(chest, true);
  for (const Ref<Node>& chip : FallingChips) chip->GetAbove<BingoSquare>()->Integrate(chip, false);
}

// The ball becomes a child of its slot at once, so `BallInSlot` finds it while it is still rolling
// in. The name "B" plus the ball's own name is what `FinishedDraggingEvent` looks it up by.
Ref<Ball> BingoGameLogic::GenerateBall(int val, int slot) {
  const Ref<Node> node = SourceBall->Clone(CenterSlots[slot]);
  const Ref<Ball> ball = node->Get<Ball>();
  ball->Init(val);
  node->SetName("B" + ball->Name());
  node->SetWorldPosition(BallEnterancePosition->WorldPosition());
  node->SetScale(0);
  node->SetActive(true);

  // Slot 0 lies farthest from the entrance: 5 slots, 2.5 seconds and 1800 degrees. Slot 4 takes 1
  // slot, 0.5 seconds and 360 degrees, so every ball rolls at the same speed.
  const int slotsToRoll = TraySize - slot;
  const double seconds = slotsToRoll * 0.5;
  node->ScaleTo(1, 1);
  node->RotateTo(FullTurn * slotsToRoll, seconds);
  node->MoveTo({}, seconds).OnComplete({this, [this, ball] { ResetBallArrows(ball, true); }});
  HighlightSquares(val);
  return ball;
}

// One that cannot be shown still takes up its slot, so that the others lie where the server has them.
void BingoGameLogic::GenerateDrawnBall(int val, int slot) {
  GenerateBall(val, slot)->GetNode()->SetActive(val >= 1 && val <= HighestBall);
}

// Expects the ball of `slot` to have left the tray already. One more rolls out, the three that
// remain close up into slots 0 to 2, and the two drawn balls fill 3 and 4. It calls `FinishEvent`
// itself, so whoever runs it must not.
Routine BingoGameLogic::DrawBall(int slot, int drawnBall, int drawnBallSecondary, double eventTime) {
  co_await EndOfFrame();
  // The lowest ball still there leaves. That is slot 0, or slot 1 when slot 0 was the one just
  // taken.
  const Ref<Node> leaving = RollOut(slot == 0 ? 1 : 0);
  co_await Seconds(0.2);
  CloseUp();
  co_await Seconds(0.2);
  GenerateDrawnBall(drawnBall, 3);
  co_await Seconds(0.5);
  GenerateDrawnBall(drawnBallSecondary, 4);
  co_await EndOfFrame();
  co_await Seconds(1);

  Destroy(leaving);
  ActivateArrows();
  // A time of -1 or less leaves the timer and the dragging as they are.
  if (eventTime > -1) SetPlayerTurn(eventTime);
  SetNextPlayer(true);
  FinishEvent();
}

Ref<Node> BingoGameLogic::RollOut(int slot) {
  const Ref<Ball> ball = BallInSlot(slot);
  if (!ball) return {};

  const Ref<Node> node = ball->GetNode();
  const double seconds = slot == 0 ? 3 : 4;
  BeginRolling(node, BallExitPosition);
  node->MoveYTo(0, seconds);
  node->RotateTo(-FullTurn * seconds, seconds);
  ball->ShowArrowArt(false);
  RemoveSquareHighlight(ball->Value);
  return node;
}

// Walks upwards, so a ball only ever moves to a lower slot that is already empty, and none is met
// twice. With balls in 1, 3 and 4, the distances are 1, 2 and 2, and they end in 0, 1 and 2.
void BingoGameLogic::CloseUp() {
  int freeSlot = 0;
  for (int slot = 0; slot < TraySize; ++slot) {
    const Ref<Ball> ball = BallInSlot(slot);
    if (!ball) continue;
    const int distance = slot - freeSlot++;
    if (distance == 0) continue;

    const Ref<Node> node = ball->GetNode();
    BeginRolling(node, CenterSlots[slot - distance]);
    node->MoveTo({}, distance * 0.25);
    node->RotateTo(FullTurn * distance, distance * 0.25);
    ball->BringArrowsBack();
    ResetBallArrows(ball, true);
  }
}

Ref<Ball> BingoGameLogic::BallInSlot(int slot) const {
  // `at` throws for a slot outside the tray, which is why `Move` checks the server's index first.
  // A slot is empty once its ball has been given another parent.
  const Ref<Node> node = CenterSlots.at(slot)->FirstChild();
  return node ? node->Get<Ball>() : Ref<Ball>();
}

std::vector<Ref<Ball>> BingoGameLogic::TrayBalls() const {
  std::vector<Ref<Ball>> balls;
  for (int slot = 0; slot < TraySize; ++slot) {
    if (const Ref<Ball> ball = BallInSlot(slot)) balls.push_back(ball);
  }
  return balls;
}

}  // namespace bingo
