/*
 * Words the popup for Bingo or for tournaments and offers three ways out of it. ClosePopup hides
 * it and raises the closed event, Close shows a personal offer first, and GetChips only hides it.
 */
#include "lobby/lobby/insufficient_balance.h"

#include "core/events/event_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/session/lobby_services.h"

namespace lobby {

REGISTER_COMPONENT(InsufficientBalance);

void InsufficientBalance::Declare(Declaration& declare) {
  declare.Field("InsufficientBalancePopup", InsufficientBalancePopup);
  declare.Field("InstructionsText", InstructionsText);
  declare.Operation("GetChips", this, &InsufficientBalance::GetChips);
  declare.Operation("Close", this, &InsufficientBalance::Close);
  declare.Operation("ClosePopup", this, &InsufficientBalance::ClosePopup);
}

void InsufficientBalance::Start() {
  InstructionsText->SetText(SceneLoader::IsBingo() ? "PLAY A DESTINATION WITH A LOWER COST"
                                                   : "PLAY A TOURNAMENT WITH A LOWER BUY IN");
}

// Raises no event, so whoever listens for the closing hears nothing when the player goes for
// chips.
void InsufficientBalance::GetChips() { InsufficientBalancePopup->SetActive(false); }

void InsufficientBalance::Close() {
  RunState<PersonalOffersService>().ShowRegularOffer("Insufficient Balance");
  ClosePopup();
}

void InsufficientBalance::ClosePopup() {
  // Hidden before the event is raised, so listeners find the popup already gone from view.
  InsufficientBalancePopup->SetActive(false);
  EventManager::TriggerEvent(eventNames::InsufficientBalancePopupClosed);
}

}  // namespace lobby
