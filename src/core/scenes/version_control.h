// The popup that asks the player to update the game.
#pragma once

#include "core/prelude.h"

namespace core {

class VersionControl : public Component {
 public:
  // Creates the popup on the scene's "Canvas". Its children "VersionContent" and "Close" are the text, and
  // a close button that starts hidden.
  static Ref<Node> Show();

  void Declare(Declaration& declare) override;
  // Opens the game's page in the store.
  void UpdateVersion();
};

}  // namespace core
