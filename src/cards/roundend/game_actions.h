// The handlers behind the buttons of the round-end and game-ended popups of both games.
#pragma once

#include "cards/prelude.h"

namespace cards {

class GameActions : public Component {
 public:
  void Declare(Declaration& declare) override;

  void PlayAgain();
  void PlayFromTransition() { TryToPlayAgain(false); }
  // Starts another game in the stored room, from a table or else through the transition. With too few chips
  // it raises InsufficientBalance and answers false.
  static bool TryToPlayAgain(bool IsInGameScenes);
  void GoToNextRound();
  void BackToLobby();
  // `btn` may be empty.
  void PlayBlast(Ref<Button> btn);

  void ClosePopup();
  // Removes this component, not its node.
  void DestroyMe();
  void ClosePopUpWithCoins();
  void ShowCoinsAndBackToLobby();
  void PlayWinCoinsAnimation();
  void ShowControlsAfterPopup();
  void FinishHidingMedalPopup();

 private:
  Routine WaitAndDo(double wait, void (GameActions::*action)());
};

}  // namespace cards
