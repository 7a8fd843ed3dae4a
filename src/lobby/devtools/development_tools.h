// What developers use to try the game out; none of it shows in a release build.
#pragma once

#include "lobby/prelude.h"

namespace lobby {

// A panel with a reset of the player. It takes itself away unless in the editor or a development build.
class StagingResetUser : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // Forgets the player on this device and quits: the next start is a new player's.
  void ResetUser();
  void ReloadSplash();
  void ClearConsole() {}
};

// Shows the game-ended popup, and a moment later the level-up popup, without a game behind them.
class Testing : public Component {
 public:
  void Start() override;

 private:
  Routine ShowLevelUpSoon();
  void Show(const std::string& resource);
};

// Lets the table's pieces in a scene of samples behave as in the player's turn.
class PrefabsScene : public Component {
 public:
  void Start() override;
};

}  // namespace lobby
