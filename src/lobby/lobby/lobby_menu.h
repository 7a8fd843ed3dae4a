// The small menu of both lobbies, whose entries open the settings and the info pages.
#pragma once

#include <string>

#include "lobby/prelude.h"

namespace lobby {

// Creates "Prefabs/Menu/" + name on the scene's "Canvas".
void OpenMenuPopup(const std::string& name);

class LobbyMenu : public Component {
 public:
  void Declare(Declaration& declare) override;

  void ShowHideMenu();
  void OpenPopup(const std::string& name) { OpenMenuPopup(name); }
  static void RateUs();

 private:
  Ref<Node> Menu;
};

}  // namespace lobby
