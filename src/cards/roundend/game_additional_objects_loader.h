// Creates what a table needs only now and then: its round end, the first games' overlay, a popup.
#pragma once

#include "cards/prelude.h"

namespace cards {

class RoundEndBase;
class RoundEndManager;

// Sits on the node "AdditionalObjects" of both games' tables.
class GameAdditionalObjectsLoader : public Component {
 public:
  // Whether the stored room's next game is one of those with the tutorial overlay.
  static bool IsTutorialGame();

  void Declare(Declaration& declare) override;
  void OnCreate() override;
  void Start() override;

  Ref<RoundEndManager> CreateRoundEndAnimations();
  // The Bingo table takes it `.As<BingoRoundEndManager>()`.
  Ref<RoundEndBase> CreateBingoRoundEndAnimations();
  void ShowInsufficientBalancePopup();
  void CloseInsufficientBalancePopup();

  // Its own node, unless content names another.
  Ref<Node> AdditionalObjectsContainer;

 private:
  Ref<Node> Create(std::string_view resource) const;
  Ref<Node> CreateRoundEnd(const std::string& name) const;
  Routine ShowGameEndedPopup();

  Ref<Node> InsufficientBalancePopup;
};

}  // namespace cards
