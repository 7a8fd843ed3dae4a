/*
 * Carries a steal through three steps that must keep their order. A placed robber opens the
 * history and records the slots, a tap on a history card swaps the two cards and closes the panel,
 * and TakeCard then reports the theft. clickedCard links the last two steps, and clearing it
 * cancels the report.
 */
#include "cards/table/robber.h"

#include <algorithm>

#include "cards/table/card.h"
#include "cards/table/slot.h"
#include "core/log/error_manager.h"

namespace cards {

REGISTER_COMPONENT(Robber);

Ref<Node> Robber::FindDeepChild(const Ref<Node>& parent, std::string_view name) {
  if (const Ref<Node> child = parent->Child(name)) return child;
  for (const Ref<Node>& child : parent->Children()) {
    if (const Ref<Node> found = FindDeepChild(child, name)) return found;
  }
  return {};
}

void Robber::Declare(Declaration& declare) {
  declare.Field("OpponentHistory", OpponentHistory);
  declare.Field("Trash", Trash);
  declare.Operation("TakeCard", this, &Robber::TakeCard);
}

void Robber::Start() {
  if (!Trash) Trash = Find("Trash");
  EventManager::StartListening(eventNames::FinishedDragging, {this, &Robber::PlayerChoseCard});
  EventManager::StartListening(eventNames::GameEnded, {this, &Robber::AbandonSteal});
}

void Robber::PlayerChoseCard(const EventPayload& payload) {
  if (ParseInt(payload.at(0)) != CardValue::Robber) return;
  EventManager::TriggerEvent(eventNames::RobberSelected);
  SetStealOpen(true);
  // Only once the panel has begun to open: one that never opened would never report that it has closed.
  After(0, [this] {
    // The game may have ended in the meantime, and then no tap should be awaited.
    if (isStealOpen_) EventManager::StartListening(eventNames::CardClicked, {this, &Robber::CardClicked});
  });
  CenterLocation = ParseInt(payload.at(2));
  PlayerLocation = ParseInt(payload.at(3));
  const Ref<Card> placed = Slot::CardIn(Slot::OfPlayer(PlayerLocation));
  RobberCard = placed ? placed->GetNode() : nullptr;
}

void Robber::SetStealOpen(bool isOpen) {
  isStealOpen_ = isOpen;
  OpponentHistory->SetBool("IsShow", isOpen);
  OpponentHistory->SetBool("IsHide", !isOpen);
  if (!isOpen) EventManager::StopListening(eventNames::CardClicked, this);
}

// Time can run out while the player is choosing.
void Robber::AbandonSteal() {
  // Cleared even if the panel is already closing, so that TakeCard finds nothing to report after
  // the end.
  clickedCard = {};
  if (isStealOpen_) SetStealOpen(false);
}

void Robber::CardClicked(const EventPayload& data) {
  const std::string& name = data.at(0);
  clickedCard = FindDeepChild(OpponentHistory->GetNode(), name);
  if (!clickedCard) {
    ErrorManager::ClientError("Robber clickedCard is null", name);
    // A card outside the history can still be found here, but the next check turns it away and
    // leaves the steal open.
    clickedCard = Find(name);
  }
  if (!Slot::IsInHistory(clickedCard)) return;

  SetStealOpen(false);
  // "HistorySlot12" gives 12. It has to be read before the swap, which moves the card to another
  // parent.
  HistoryLocation.push_back(ParseInt(ReplaceAll(clickedCard->Parent()->Name(), "HistorySlot", "")));
  std::ranges::sort(HistoryLocation);
  OpponentLocation = clickedCard->Get<Card>()->actualPosition;
  if (!RobberCard) return ErrorManager::ClientError("Robber clickedCard is null", "RobberCard, " + name);
  SwapRobberForCard();
}

void Robber::SwapRobberForCard() {
  KillTweensOf(clickedCard);
  // The robber must still be in its slot here, since its parent tells where the stolen card goes;
  // only then may it move to the trash.
  clickedCard->SetParent(RobberCard->Parent());
  clickedCard->MoveTo({}, 1);
  clickedCard->ScaleTo(1, 0.25);
  KillTweensOf(RobberCard);
  RobberCard->SetParent(Trash);
  RobberCard->SetWorldPosition({5000, 5000});
}

void Robber::TakeCard() {
  if (!clickedCard) return;
  const Ref<Card> card = clickedCard->Get<Card>();
  // Player reads the value at index 0 and the slot at index 3, so this order must not change.
  EventManager::TriggerEvent(eventNames::RobberPicked,
                             NumberPayload({card->value, static_cast<int>(card->shape), OpponentLocation,
                                            PlayerLocation, CenterLocation}));
}

}  // namespace cards
