// The overlay that coaches a newcomer's first two games: the rules and the Wildo, then the robber.
#pragma once

#include <vector>

#include "cards/prelude.h"
#include "core/events/event_manager.h"

namespace cards {

class TableLogic;

// The root of "Prefabs/GameTutorial". It raises `FinishedHidingOpennigPopup` in the opening popup's stead.
class GameTutorial : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void ShowNextStep();

  // Holds the button, and the host who stays through the intro.
  Ref<Node> GoToNextStepBtn;
  Ref<Node> WildoStep;
  Ref<Node> RobberStep;
  // Holds a small copy of the card to steal.
  Ref<Node> RobberCard;
  std::vector<Ref<Node>> IntroSteps;

 private:
  Routine ShowIntro();
  void WildoDrawn();
  void RobberDrawn();
  Routine ShowRobberStep();
  Routine PointAtTarget();
  void PlayerChoseCard(const EventPayload& payload);
  void CardClicked(const EventPayload& data);
  void HideWildoRobber();
  void CoverBoard(std::string_view tip, bool isCovered) const;

  Ref<TableLogic> table_;
  size_t StepIndex = 0;
  CardFullValue RobberTarget;
  Running lesson_;
};

}  // namespace cards
