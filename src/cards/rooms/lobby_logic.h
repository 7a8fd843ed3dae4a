// The controller of the card lobby.
#pragma once

#include <string>
#include <string_view>

#include "cards/rooms/lobby_scene.h"

namespace core {
class SpritesAnimator;
}

namespace cards {

// Shows the picture of that room, or of "Tutorial"; leaves the image as it is when there is none.
void ShowPrizePicture(const Ref<Image>& image, const Bundle& lobbyBundle, std::string_view room);

class LobbyLogic : public LobbyScene {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void TutorialClicked();
  void GoToBingo();

  // The scrolling row of tiles, in which each takes 500 units.
  Ref<Node> RoomsList;
  Ref<SpritesAnimator> XpBar;

 private:
  void SetUpTutorialTile();
  void SetPrizeImage(const std::string& name);
  Routine LoadFromBundles();
  void UnloadBundles(const std::string& nextScene) override;

  Bundle LobbyBundle;
};

}  // namespace cards
