// The popup that asks the player to update the game.
#pragma once

#include "core/prelude.h"

namespace core {

class VersionControl : public Component {
 public:
  // Both create the popup on the scene's "Canvas". Only the one for a room can be closed.
  static Ref<Node> Show();
  static void ShowForRoom();

  void Declare(Declaration& declare) override;
  // Opens the game's page in the store.
  void UpdateVersion();
};

}  // namespace core
