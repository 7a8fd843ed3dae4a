// The card table's bank and turns.
#include <algorithm>

#include "cards/table/card.h"
#include "cards/table/card_generator.h"
#include "cards/table/drag_handler.h"
#include "cards/table/game_logic.h"
#include "cards/table/opponent.h"
#include "cards/table/player_timer.h"
#include "cards/table/suggestion_manager.h"
#include "cards/table/table_rules.h"
#include "core/sound/sound_manager.h"

namespace cards {

// Deals the opening bank a quarter of a second apart, so four cards take one second. It uses
// `GenerateCard` rather than `DrawCard`, so special cards among them are not announced. The turn
// starts once all of them lie in the bank, because `SetPlayerTurn` sets the drag permission of the
// cards it finds there.
Routine GameLogic::DrawCards() {
  SoundManager::PlayGameSound(GameSounds::Drawing);
  const std::vector<CardFullValue> cards = gameStartedEvent.Cards;
  for (int slot = 0; slot < std::ssize(cards); ++slot) {
    co_await Seconds(0.25);
    GenerateCard(cards[slot], slot);
  }
  SetPlayerTurn(gameStartedEvent.serverTime);
  co_await Seconds(1);
  ShowTurnIndicator(true);
  FinishEvent();
}

// For cards that enter the bank: they flip open, while `PlaceCard` alone puts a card down without
// the flip.
Ref<Node> GameLogic::GenerateCard(CardFullValue card, int slot) {
  const Ref<Node> bankSlot = CenterSlots.at(slot);
  const Ref<Node> node = PlaceCard(card, bankSlot);
  node->Get<Card>()->Play("FlipCard");
  return node;
}

Ref<Node> GameLogic::PlaceCard(CardFullValue card, const Ref<Node>& slot) {
  const Ref<Node> node = CardGenerator::GenerateCard(card);
  // Parent first, as the position is relative to the slot.
  node->SetParent(slot);
  node->SetPosition({0, 0});
  node->SetScale(1);
  return node;
}

// Without a drawn card nothing happens at all, so the turn isn't started either; without a time
// the card is dealt and announced but the timer stays as it was. The card is generated before
// `SetPlayerTurn`, so that it gets its drag permission with the rest of the bank.
void GameLogic::DrawCard(int slot, std::optional<CardFullValue> drawnCard, std::optional<double> eventTime) {
  if (!drawnCard) return;
  LastGeneratdCard = GenerateCard(*drawnCard, slot);
  if (eventTime) SetPlayerTurn(*eventTime);
  AnnounceSpecialCard(drawnCard->value);
}

void GameLogic::AnnounceSpecialCard(int value) {
  // Once all hands are full, nobody can take the card any more.
  const bool isInPlay = !AreAllHandsFull();
  // Cleared on each draw, so an animation left over from an earlier card can't play on this one.
  waitingCardAnimation = CardAnimation::None;
  switch (value) {
    case CardValue::Wildo:
      if (isInPlay) waitingCardAnimation = CardAnimation::Wildo;
      return EventManager::TriggerEvent(eventNames::WildoDrawn);
    case CardValue::Robber:
      if (isInPlay) waitingCardAnimation = CardAnimation::Robber;
      return EventManager::TriggerEvent(eventNames::RobberDrawn);
    case CardValue::Bomb:
      if (isInPlay && RoomNumber == VampireRoom) SoundManager::PlayGameSound(GameSounds::DrawDracula);
      return EventManager::TriggerEvent(eventNames::BombDrawn);
    case CardValue::Fireball:
      return EventManager::TriggerEvent(eventNames::FireballDrawn);
    // Unlike the other special cards, a present isn't even announced once all hands are full.
    case CardValue::Present:
      if (!isInPlay) return;
      waitingCardAnimation = CardAnimation::Present;
      return EventManager::TriggerEvent(eventNames::PresentDrawn);
  }
}

void GameLogic::CardFinishedFlipping() {
  // Taken and cleared in one step, so a further flip doesn't start the animation again.
  const CardAnimation waiting = std::exchange(waitingCardAnimation, CardAnimation::None);
  if (waiting == CardAnimation::Wildo) {
    SoundManager::PlayGameSound(GameSounds::DrawWildo);
    CreateCardAnimation("WildoCardAnimation");
  } else if (waiting == CardAnimation::Robber) {
    SoundManager::PlayGameSound(GameSounds::DrawRobber);
    CreateCardAnimation("ThiefCardAnimation");
  }
}

void GameLogic::CreateCardAnimation(std::string_view name) {
  if (LastGeneratdCard) Prefab(name).Create(LastGeneratdCard)->SetPosition({0, 0});
}

Template GameLogic::Prefab(std::string_view name) {
  return Resources().LoadTemplate(fmt::format("Prefabs/Game/{}", name));
}

Ref<Card> GameLogic::BankCard(int slot) const { return CenterSlots.at(slot)->GetBelow<Card>(); }

bool GameLogic::AreAllHandsFull() const {
  return Player->totalCards >= HandSlots && Opponent->TotalCards >= HandSlots;
}

void GameLogic::SetNextPlayer(const CardAction& action, bool isTurnEnded) {
  // Set before anything else, since `IsPlayerTurn` is asked below and in `ShowExtraTurns`.
  SetTurn(action.turn);
  // The round's last move leaves the turn to nobody.
  ShowTurnIndicator(isTurnEnded && !action.turn.empty());
  // Kept until `SetPlayerTurn` plays the bump, once the replacement is dealt. A move that doesn't
  // end the turn, or a player with full hands, gives none.
  IsBump = isTurnEnded && IsPlayerTurn() && Player->totalCards < HandSlots;
  ShowExtraTurns(action.extraTurn);
  EventManager::TriggerEvent(eventNames::SetPlayerTurn, {BoolText(isTurnEnded)});
}

// The box stays for the last of the extra picks, and goes with the move after it.
void GameLogic::ShowExtraTurns(int extraTurn) {
  // The former state is needed to hide the box one move late: for counts of 2, 1, 0, 0 it is shown
  // three times and hidden at the fourth.
  const bool wasExtraTurn = std::exchange(isExtraTurn, extraTurn > 0);
  const bool isShown = isExtraTurn || wasExtraTurn;
  RobberContainer->SetActive(isShown);
  RobberTurnsMessageText->SetText(isShown ? ExtraPicksText(IsPlayerTurn(), extraTurn) : "");
  // At the last extra pick the box keeps the place it had.
  if (!isExtraTurn) return;
  const Ref<Node> place = IsPlayerTurn() ? PlayerTurnPosition : OpponentTurnPosition;
  RobberTurnsMessageContainer->SetWorldPosition(place->WorldPosition());
}

// Starts the turn that `SetNextPlayer` has chosen. The old suggestion is dropped, the bank is
// opened or locked according to whose turn it is, and the timer counts from the event's time.
void GameLogic::SetPlayerTurn(double eventTimeInMilli) {
  if (SuggestionManagerScript) SuggestionManagerScript->SetCurrentSuggestion({});
  ChangeCenterCardsDrag(IsPlayerTurn());
  StartTurnTimer(eventTimeInMilli);
  if (IsBump) Bump(PlayerZoneAnimator);
  ChangeOverlay();
}

void GameLogic::SetOverlays(bool isPlayerDark, bool isOpponentDark) {
  TableLogic::SetOverlays(isPlayerDark, isOpponentDark);
  PlayerLastMedalOverlay->SetEnabled(isPlayerDark);
  Opponent->LastMedalImageOverlay->SetEnabled(isOpponentDark);
}

// Empty slots are skipped. A pending detonation keeps the cards locked even when `isAllow` is
// true.
void GameLogic::ChangeCenterCardsDrag(bool isAllow) {
  for (const Ref<Node>& slot : CenterSlots) {
    if (const Ref<DragHandler> card = slot->GetBelow<DragHandler>())
      card->AllowDrag = isAllow && !isDetonationPending;
  }
}

bool GameLogic::IsBankOpen() const {
  // The check for emptiness matters because `all_of` is true for an empty range. A single slot
  // without a card, or with a locked one, makes the bank count as closed.
  return !CenterSlots.empty() && std::ranges::all_of(CenterSlots, [](const Ref<Node>& slot) {
    const Ref<DragHandler> card = slot->GetBelow<DragHandler>();
    return card && card->AllowDrag;
  });
}

// Ends the turn on the player's side of the screen; whose turn it is changes later, when
// `SetNextPlayer` handles the event.
void GameLogic::EndPlayerTurn() {
  PlayerZoneAnimator->SetBool("IsDone", true);
  playerTimer->Stop();
}

}  // namespace cards
