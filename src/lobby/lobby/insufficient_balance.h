// The popup that tells the player that a buy-in cannot be paid, in the lobbies and at the tables.
#pragma once

#include "lobby/prelude.h"

namespace lobby {

// Whoever creates "Prefabs/InsufficientBalance" adds what its "GetChipsButton" opens.
class InsufficientBalance : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void GetChips();
  // A player who does not want the store is shown a personal offer.
  void Close();
  void ClosePopup();

  Ref<Node> InsufficientBalancePopup;
  Ref<Text> InstructionsText;
};

}  // namespace lobby
