// Whose turn it is, the player's move and the opponent's.
#include "bingo/table/ball.h"
#include "bingo/table/bingo_boosts.h"
#include "bingo/table/bingo_drag_handler.h"
#include "bingo/table/bingo_game_logic.h"
#include "bingo/table/bingo_game_objects.h"
#include "bingo/table/bingo_suggestion_manager.h"
#include "bingo/table/board_light.h"
#include "cards/table/player_timer.h"
#include "core/net/request_models.h"
#include "core/sound/sound_manager.h"

namespace bingo {

void BingoGameLogic::SetPlayerTurn(double eventTimeInMilli) {
  // Clearing the suggestion also restarts its clock, so the counting is switched off after it.
  if (SuggestionManagerScript) {
    SuggestionManagerScript->SetCurrentSuggestion(std::nullopt);
    SuggestionManagerScript->IsCounting = false;
  }
  ChangeCenterBallsDrag(IsPlayerTurn());
  StartTurnTimer(eventTimeInMilli);
  Bump(IsPlayerTurn() ? PlayerZoneAnimator : OpponentZoneAnimator);
  ChangeOverlay();
}

// `SetTable` and `DrawBall` call `SetPlayerTurn` before this, so that those who listen for the
// event raised here find the timer and the balls' dragging already set for the new turn.
void BingoGameLogic::SetNextPlayer(bool isAnimate) {
  ShowTurnIndicator(isAnimate);
  ShowBoards(IsPlayerTurn(), !IsPlayerTurn(), 0.5);
  EventManager::TriggerEvent(eventNames::SetPlayerTurn, {"true"});
}

void BingoGameLogic::ShowBoards(bool isPlayerLit, bool isOpponentLit, double scaleSeconds) {
  LightBoard(PlayerBoard, PlayerSquaresOverlay, PlayerSquaresBorder, isPlayerLit, scaleSeconds);
  LightBoard(OpponentBoard, OpponentSquaresOverlay, OpponentSquaresBorder, isOpponentLit, scaleSeconds);
}

void BingoGameLogic::EndPlayerTurn() {
  PlayerZoneAnimator->SetBool("IsDone", true);
  OpponentZoneAnimator->SetBool("IsDone", true);
  playerTimer->Stop();
}

void BingoGameLogic::ChangeCenterBallsDrag(bool isAllow) {
  for (const Ref<Ball>& ball : TrayBalls()) ball->Get<BingoDragHandler>()->AllowDrag = isAllow;
  // A ball in the player's hand may not be in its slot, where `TrayBalls` looks, so it is switched
  // separately.
  if (const Ref<Node> held = BingoDragHandler::Shared().itemBeingDragged) {
    held->Get<BingoDragHandler>()->AllowDrag = isAllow;
  }
}

// Handles what `AnnounceTake` raises: the ball's name and its slot's digit. A ball named 12 from
// slot 3 arrives as {"12", "3"}. Dragging is switched off before anything is sent, so that no
// second ball can be picked up meanwhile.
void BingoGameLogic::FinishedDraggingEvent(const EventPayload& payload) {
  try {
    ChangeCenterBallsDrag(false);
    ActionPayload take;
    take.ball = ParseInt(payload.at(0));
    take.from = ParseInt(payload.at(1));
    SendAction("bingomove", take);
    PlayerBoosts->IsMoveUnderWay = true;

    // A ball numbered above `HighestBall` does not end the turn: the timer runs on.
    if (take.ball <= HighestBall) EndPlayerTurn();
    // The ball still exists here, because the event comes at the end of the frame of the take and
    // its flight lasts a second.
    if (Find<Ball>("B" + payload[0])->IsBingoRight) IsCompletedBingo = true;
  } catch (const std::exception& error) {
    ReportFailedDrop(payload, error);
  }
}

// Every path leads to one `FinishEvent`: here, in `OpponentMove`, or at the end of `DrawBall`.
void BingoGameLogic::Move(const BingoMoveEvent& move) {
  if (!CheckIndex("move's slot", move.from, TraySize)) {
    FinishEvent();
    return;
  }
  SetTurn(move.turn);
  if (!IsPlayer(move.user)) {
    Run(OpponentMove(move));
    return;
  }

  RemoveSquareHighlight(move.ball);
  PlayerBoosts->IsMoveUnderWay = false;
  PlayerBoosts->ChangeBoostProgress(move.boostInfo);
  if (move.drawnBall > 0) {
    Run(DrawBall(move.from, move.drawnBall, move.drawnBallSecondary, move.serverTime));
    return;
  }
  if (!IsCompletedBingo) SetNextPlayer(move.ball <= HighestBall);
  FinishEvent();
}

// Waits for half of the ball's one-second flight and then goes on. The draw can start while the
// ball is in the air, because `FlyOpponentBall` has already moved it out of its slot. When the
// slot is empty, only the flight is left out.
Routine BingoGameLogic::OpponentMove(BingoMoveEvent move) {
  if (const Ref<Ball> ball = BallInSlot(move.from)) FlyOpponentBall(ball, move.ball);
  co_await Seconds(0.5);

  RemoveSquareHighlight(move.ball);
  OpponentZoneAnimator->SetBool("IsDone", true);
  OpponentBoosts->ChangeBoostProgress(move.boostInfo);
  if (move.drawnBall > 0) {
    co_await DrawBall(move.from, move.drawnBall, move.drawnBallSecondary, move.serverTime);
  } else {
    FinishEvent();
  }
}

void BingoGameLogic::FlyOpponentBall(const Ref<Ball>& ball, int number) {
  const Ref<Node> node = ball->GetNode();
  ball->ShowArrowArt(false);
  ball->Get<BingoDragHandler>()->AllowDrag = false;
  node->SetParent(TopLayer);

  const Ref<BingoSquare> target = OpenSquare(OpponentSquares, number);
  const Ref<Node> destination = target ? target->GetNode() : OpponentBoosts->EmptyCheckbox();
  Sequence flight(this);
  flight.At(0, node->MoveWorldTo(destination->WorldPosition(), 1));
  if (target) {
    // Marked at take-off, so that the square no longer counts as open during the flight.
    target->IsMarked = true;
  } else {
    // The shrinking starts at 0.5 and lasts a second, so a ball without a square is gone after 1.5
    // seconds instead of 1.
    flight.At(0.5, node->ScaleTo(0, 1));
    SoundManager::PlayBingoGameSound(BingoGameSounds::BallDoNothing);
  }

  // Captures by value, since the landing happens long after this function has returned.
  const auto land = [node, target] {
    EventManager::TriggerEvent(eventNames::OpponentFinishedDragging);
    node->Destroy();
    if (target) target->MarkCell();
  };
  flight.OnComplete({this, land});
}

}  // namespace bingo
