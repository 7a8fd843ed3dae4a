/*
 * Sorts the player's cards into hands from slot numbers that run through all three. Picks arrive
 * as bus events with one layout, the value first and the player's slot fourth, and lead to
 * AddCard, which announces a hand once it has a strength.
 */
#include "cards/table/player.h"

#include "cards/table/card.h"
#include "cards/table/hand.h"
#include "core/events/event_manager.h"
#include "core/log/my_logger.h"

namespace cards {
namespace {

constexpr int HandSize = 3;

// Slots run from 0 to 8: slot 7 is hand 7 / 3 = 2, place 7 % 3 = 1.
bool IsHandSlot(int slot) { return slot >= 0 && slot < 3 * HandSize; }

}  // namespace

Player::Player() : hands{Hand(1), Hand(2), Hand(3)} {
  for (const char* pick : {eventNames::FinishedDragging, eventNames::WildoPicked, eventNames::RobberPicked}) {
    EventManager::StartListening(pick, {this, &Player::PlayerChoseCard});
  }
}

Player::~Player() = default;

void Player::PlayerChoseCard(const EventPayload& payload) {
  if (ParseInt(payload.at(0)) > CardValue::Ace) return;
  // The card is looked up in its slot, so it must lie there before the event; Robber moves a
  // stolen card first.
  AddCard(Find("Right" + payload.at(3))->GetBelow<Card>(), ParseInt(payload.at(3)));
}

void Player::AddCard(const Ref<Card>& card, int slotNumber) {
  // Counted before the range check, as in RemoveCard, so both treat a slot outside the hands
  // alike.
  ++totalCards;
  if (!IsHandSlot(slotNumber)) return;
  Hand& hand = hands[slotNumber / HandSize];
  const HandValues strength = hand.AddCard(card->GetNode(), slotNumber % HandSize);
  if (strength == HandValues::None) return;
  EventManager::TriggerEvent(eventNames::HandClosed,
                             {std::to_string(hand.handNumber), std::string(HandValueName(strength)),
                              std::to_string(static_cast<int>(hand.Score().shape))});
}

void Player::RemoveCard(const Ref<Card>& card, int slotNumber) {
  MyLogger::Debug(fmt::format("removeCard: {} from {}", card->GetNode()->Name(), slotNumber));
  --totalCards;
  if (IsHandSlot(slotNumber)) hands[slotNumber / HandSize].RemoveCard(card);
}

}  // namespace cards
