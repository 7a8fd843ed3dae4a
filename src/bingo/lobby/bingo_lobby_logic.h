// The controller of the Bingo lobby.
#pragma once

#include "bingo/prelude.h"
#include "cards/rooms/lobby_scene.h"

namespace bingo {

class BingoLobbyLogic : public LobbyScene {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void GoToPoker();

 private:
  void UnloadBundles(const std::string& nextScene) override;
};

}  // namespace bingo
