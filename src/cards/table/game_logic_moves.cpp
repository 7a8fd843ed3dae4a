// The moves at the card table: those the player sends, and those the stream tells of.
#include "cards/table/card.h"
#include "cards/table/drag_handler.h"
#include "cards/table/game_logic.h"
#include "cards/table/opponent.h"
#include "cards/table/robber.h"
#include "cards/table/wildo.h"
#include "core/net/request_models.h"

namespace cards {
namespace {

// Size of a card in the opponent's history; a card that flies, turns or is stolen into it ends at
// this scale.
constexpr double HistoryScale = 0.5;

// Every pick's payload begins with the card and has the player's slot as its fourth item.
ActionPayload ReadPick(const EventPayload& payload, int bankSlotAt) {
  // The bank slot's place varies: a drop or a wildo pick has it third, a robber's pick fifth,
  // because its third item is the slot stolen from. With `bankSlotAt` 2, the items 5, 1, 0, 7 read
  // as value 5, shape 1, from bank slot 0 to hand slot 7.
  ActionPayload pick;
  pick.card.value = ParseInt(payload.at(0));
  pick.card.shape = static_cast<decltype(pick.card.shape)>(ParseInt(payload.at(1)));
  pick.from = ParseInt(payload.at(bankSlotAt));
  pick.to = ParseInt(payload.at(3));
  return pick;
}

// Out of its slot at once, so that the slot's first card is the one that replaces it.
void Discard(const Ref<Card>& card) {
  card->GetNode()->SetParent(Find("Trash"));
  card->GetNode()->Destroy();
}

}  // namespace

// Locks the bank before sending, so no second card can be dragged while the move is under way.
// Cards below `Wildo` end the turn here; a wildo waits for `WildoPicked` and a robber for
// `RobberPicked`. The picker opens before the send, so if opening it throws, no move goes out and
// the drop is reported as failed.
void GameLogic::FinishedDraggingEvent(const EventPayload& payload) {
  if (IsRoundEnded()) return;
  try {
    const ActionPayload move = ReadPick(payload, 2);
    if (move.card.value == CardValue::Wildo) OpenWildoPicker(payload);
    ChangeCenterCardsDrag(false);
    SendAction("move", move);
    if (move.card.value < CardValue::Wildo) EndPlayerTurn();
  } catch (const std::exception& error) {
    ReportFailedDrop(payload, error);
  }
}

void GameLogic::OpenWildoPicker(const EventPayload& payload) {
  EventManager::TriggerEvent(eventNames::WildoSelected);
  Prefab("WildoContainer").Create(GetNode())->Get<Wildo>()->Init(payload);
}

void GameLogic::WildoPicked(const EventPayload& payload) {
  SendAction("wildo", ReadPick(payload, 2));
  EndPlayerTurn();
}

void GameLogic::RobberPicked(const EventPayload& payload) {
  if (IsRoundEnded()) return;
  ActionPayload robbery = ReadPick(payload, 4);
  robbery.stolenFrom = ParseInt(payload.at(2));
  SendAction("robber", robbery);
  EndPlayerTurn();
}

// `SetNextPlayer` comes first because `DrawCard` starts the turn it has set. A special card
// doesn't end the turn. `FinishEvent` is reached once on either path: `OpponentMove` calls it
// after its waits, hence the early return.
void GameLogic::Move(const MoveEvent& move) {
  SetNextPlayer(move, !move.card.IsSpecial());
  if (!IsPlayer(move.user)) {
    Run(OpponentMove(move));
    return;
  }
  DrawCard(move.from, move.drawnCard, move.serverTime);
  FinishEvent();
}

// Deals the replacement only once the card has landed, so the two never cross on screen.
Routine GameLogic::OpponentMove(MoveEvent move) {
  // The move is taken by value, since the routine still reads it after its waits.
  const Ref<Card> card = BankCard(move.from);
  co_await While([card] { return card->IsFlipping(); });

  card->Get<DragHandler>()->AllowDrag = false;
  card->actualPosition = move.to;
  FlyToHistory(card->GetNode(), TakeHistorySlot());
  // Counted before `DrawCard`, whose announcement asks whether all hands are full.
  ++Opponent->TotalCards;
  // Outlasts the one-second flight started in `FlyToHistory`.
  co_await Seconds(1.2);

  DrawCard(move.from, move.drawnCard, move.serverTime);
  FinishEvent();
}

// A gap that the player's robber left is filled first.
Ref<Node> GameLogic::TakeHistorySlot() {
  // Without gaps the next unused slot is taken and `turnIndex` advances; filling a gap leaves
  // `turnIndex` alone.
  std::vector<int>& gaps = RobberManager->HistoryLocation;
  if (gaps.empty()) return HistorySlots.at(turnIndex++);
  const int gap = gaps.front();
  gaps.erase(gaps.begin());
  return HistorySlots.at(gap);
}

void GameLogic::FlyToHistory(const Ref<Node>& card, const Ref<Node>& slot) {
  card->SetParent(slot);
  card->ScaleTo(HistoryScale, 0.5).WithEase(Ease::OutQuint);
  card->MoveTo({0, 0}, 1).WithEase(Ease::OutQuint).OnComplete({this, [] {
                                                                 EventManager::TriggerEvent(
                                                                     eventNames::OpponentFinishedDragging);
                                                               }});
}

// Gives the first match in slot order, and throws instead of returning null, so callers may use
// the result unchecked.
Ref<Card> GameLogic::HistoryCard(int value) const {
  for (const Ref<Node>& slot : HistorySlots) {
    const Ref<Card> card = slot->GetBelow<Card>();
    if (card && card->value == value) return card;
  }
  throw std::runtime_error(fmt::format("The opponent holds no card of value {}", value));
}

void GameLogic::WildoValueSelected(const WildoValueSelectedEvent& wildo) {
  SetNextPlayer(wildo, true);
  if (!IsPlayer(wildo.user)) TurnOpponentWildo(wildo.card);
  DrawCard(wildo.from, wildo.drawnCard, wildo.serverTime);
  FinishEvent();
}

void GameLogic::TurnOpponentWildo(CardFullValue chosen) {
  // The new card must be placed before the wildo is discarded, since `Discard` moves the wildo to
  // the trash and its parent would no longer be the history slot. `PlaceCard` sets full scale, so
  // the history scale is applied after it.
  const Ref<Card> wildo = HistoryCard(CardValue::Wildo);
  const Ref<Node> card = PlaceCard(chosen, wildo->GetNode()->Parent());
  card->SetScale(HistoryScale);
  card->Get<Card>()->actualPosition = wildo->actualPosition;
  Discard(wildo);
}

void GameLogic::RobberCardSelected(const RobberCardSelectedEvent& robbery) {
  SetNextPlayer(robbery, true);
  // The player's robbery costs the opponent a card. In the other case the opponent's count stays:
  // the robber was counted when it was played, and the stolen card takes its place.
  if (IsPlayer(robbery.user)) {
    --Opponent->TotalCards;
    DrawCard(RobberManager->CenterLocation, robbery.drawnCard, robbery.serverTime);
  } else {
    // Must precede `DrawCard`, which reads the `IsBump` that `LoseCard` sets.
    LoseCard(robbery.stolenFrom);
    DrawCard(robbery.from, robbery.drawnCard, robbery.serverTime);
    EventManager::TriggerEvent(eventNames::CardStolen, NumberPayload({robbery.stolenFrom}));
  }
  FinishEvent();
}

void GameLogic::LoseCard(int stolenFrom) {
  const Ref<Card> robber = HistoryCard(CardValue::Robber);
  const Ref<Node> slot = Find(fmt::format("Right{}", stolenFrom));
  const Ref<Card> stolen = slot->GetBelow<Card>();

  const Ref<Node> node = stolen->GetNode();
  // Tweens still running on the card would compete with the flight to the history.
  KillTweensOf(node);
  node->SetParent(robber->GetNode()->Parent());
  node->MoveTo({0, 0}, 2);
  node->ScaleTo(HistoryScale, 0.75);
  stolen->actualPosition = robber->actualPosition;

  DragHandler::Shared().RightSlots.at(stolenFrom) = slot;
  // `SetNextPlayer` worked out `IsBump` before this removal, so it is set anew below. The robber
  // is discarded last because its parent and position are needed above.
  Player->RemoveCard(stolen, stolenFrom);
  // Even a player whose hands were full has a pick to make now.
  IsBump = IsPlayerTurn();
  Discard(robber);
}

}  // namespace cards
