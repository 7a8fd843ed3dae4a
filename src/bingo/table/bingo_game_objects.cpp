/*
 * Finds the nodes of both cards and the player's boost bar, and carries out the player's take of a
 * ball. `Start` looks up the nodes and hides the highlights; `Init` has to follow once the cards
 * are dealt, because it copies the numbers and measures the areas that `IsDropArea` tests.
 * `TakeBall` then sends a ball to its square or to the boost bar, and at the end of that frame
 * raises the event that makes the game logic report the move, well before the ball lands.
 */
#include "bingo/table/bingo_game_objects.h"

#include "bingo/table/ball.h"
#include "bingo/table/bingo_boosts.h"
#include "core/events/event_manager.h"
#include "core/sound/sound_manager.h"
#include "rules/bingo_lines.h"

namespace bingo {
namespace {

Ref<Node> HiddenChild(const Ref<Node>& card, std::string_view name) {
  const Ref<Node> child = card->Child(name);
  child->SetActive(false);
  return child;
}

// The nodes are named from "1", the lists count from 0: node "7" becomes entry 6 in both. It
// appends, so it is to run once for each card.
void CollectSquares(const Ref<Node>& card, BingoSquares& squares, std::vector<int>& values) {
  for (int name = 1; name <= BingoSquareCount; ++name) {
    values.push_back(squares.emplace_back(card->Child<BingoSquare>(std::to_string(name)))->Value());
  }
}

// Measures from the middle of the area, and the edge itself is outside: with a half width of 200,
// an offset of 199 is within and 200 is not.
bool IsWithin(Vec2 point, const Ref<Node>& area, double halfWidth, double halfHeight) {
  const Vec2 offset = point - area->WorldPosition();
  return std::abs(offset.x) < halfWidth && std::abs(offset.y) < halfHeight;
}

}  // namespace

REGISTER_COMPONENT(BingoGameObjects);

void BingoGameObjects::Start() {
  PlayerBoostsContainer = Find("PlayerBoostBar");
  PlayerBoosts = PlayerBoostsContainer->Get<BingoBoosts>();
  PlayerSquaresContainer = Find("PlayerSquares");
  PlayerClickHighlightContainer = HiddenChild(PlayerSquaresContainer, "ClickHighlight");
  PlayerDragHighlightContainer = HiddenChild(PlayerSquaresContainer, "DragHighlight");
  OpponentSquaresContainer = Find("OpponentSquares");
  OpponentClickHighlightContainer = HiddenChild(OpponentSquaresContainer, "ClickHighlight");
  OpponentDragHighlightContainer = HiddenChild(OpponentSquaresContainer, "DragHighlight");
}

void BingoGameObjects::Init() {
  ContainerWidth = PlayerSquaresContainer->Size().x / 2;
  ContainerHeight = PlayerSquaresContainer->Size().y / 2;
  BoostContainerWidth = PlayerBoostsContainer->Size().x / 2;
  BoostContainerHeight = PlayerBoostsContainer->Size().y / 2;
  CollectSquares(PlayerSquaresContainer, PlayerSquares, PlayerSquaresValue);
  CollectSquares(OpponentSquaresContainer, OpponentSquares, OpponentSquaresValue);
}

bool BingoGameObjects::IsDropArea(Vec2 point) const {
  return IsWithin(point, PlayerSquaresContainer, ContainerWidth, ContainerHeight) ||
         IsWithin(point, PlayerBoostsContainer, BoostContainerWidth, BoostContainerHeight);
}

void BingoGameObjects::TakeBall(const Ref<Ball>& ball, const std::string& centerSlotName) {
  const Ref<Node> node = ball->GetNode();
  // It may still be sliding back from a drag, and must not be caught again in flight.
  KillTweensOf(node);
  node->SetTakesTouches(false);
  node->SetParent(PlayerBoostsContainer);

  const Ref<BingoSquare> target = OpenSquare(PlayerSquares, ball->Value);
  if (target) {
    target->StopHighlight();
    // Set now and not on landing, so that a `HighlightSquare` still in its wait gives up and
    // `OpenSquare` no longer returns this square.
    target->IsMarked = true;
  } else {
    node->ScaleTo(0, 1);
    SoundManager::PlayBingoGameSound(BingoGameSounds::BallDoNothing);
  }

  const Ref<Node> destination = target ? target->GetNode() : PlayerBoosts->EmptyCheckbox();
  const auto land = [node, target] {
    if (target) target->MarkCell();
    node->Destroy();
  };
  node->MoveWorldTo(destination->WorldPosition(), 1).OnComplete({this, land});
  // Only the slot's number is passed on: "Center3" becomes "3".
  Run(AnnounceTake({ball->Name(), ReplaceAll(centerSlotName, CenterSlotName, "")}));
}

// The payload is taken by value because the caller's temporary is gone by the time the routine
// resumes.
Routine BingoGameObjects::AnnounceTake(std::vector<std::string> payload) {
  co_await EndOfFrame();
  EventManager::TriggerEvent(eventNames::FinishedDragging, payload);
}

}  // namespace bingo
