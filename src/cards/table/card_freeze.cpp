/*
 * Fades ice in over 15 seconds on a card that starts in the bank, and out again once it is taken
 * or the game ends. The drag events are not tied to one card, so each card answers them by
 * checking whether its own parent is still a bank slot.
 */
#include "cards/table/card_freeze.h"

#include "cards/table/slot.h"
#include "core/events/event_manager.h"
#include "core/events/game_steps_manager.h"

namespace cards {

REGISTER_COMPONENT(CardFreeze);

void CardFreeze::Declare(Declaration& declare) { declare.Field("FreezeImage", FreezeImage); }

void CardFreeze::Start() {
  FreezeImage->SetColor(White.WithAlpha(0));
  // A card that a Wildo turned into is born in a hand, where nothing freezes.
  if (GameStepsManager::Shared().GameStatus == GameStatusEnum::GameEnded || !IsInBank()) return;

  EventManager::StartListening(eventNames::FinishedDragging,
                               {this, [this](const EventPayload&) { DefrostIfTaken(); }});
  EventManager::StartListening(eventNames::OpponentFinishedDragging, {this, &CardFreeze::DefrostIfTaken});
  EventManager::StartListening(eventNames::GameEnded, {this, [this] { Defrost(1); }});
  FreezeImage->FadeTo(1, 15);
}

bool CardFreeze::IsInBank() const { return Slot::IsInBank(GetNode()->Parent()); }

void CardFreeze::DefrostIfTaken() {
  if (!IsInBank() && !IsDefrosted) Defrost(2.5);
}

void CardFreeze::Defrost(double duration) {
  IsDefrosted = true;
  // The slow fade in may still be running and would work against the fade out.
  KillTweensOf(FreezeImage);
  FreezeImage->FadeTo(0, duration);
  EventManager::StopListening(eventNames::FinishedDragging, this);
  EventManager::StopListening(eventNames::OpponentFinishedDragging, this);
}

}  // namespace cards
