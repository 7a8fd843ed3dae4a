// The detonator with which each side may blow up the whole bank once a round.
#pragma once

#include <vector>

#include "cards/roundend/animations_syncer.h"
#include "core/events/event_manager.h"

namespace cards {

// The root of a room's additions. It works the levers; the table plays the explosions.
class MacauLogic : public Detonation {
 public:
  // At each start of the player's turn, an unused detonator may go off by itself.
  static constexpr double ChanceOfDetonating = 0.1;

  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  // The buttons' own bindings open the question that the next two answer.
  void Detonate();
  void YesClick();
  void NoClick();
  void DetonateOpponent();
  void Log(std::string_view msg);

  // Holds "LeftBomb" and "RightBomb".
  Ref<Node> CenterBomb;
  Ref<Node> Levers;
  // Asks its question in the state "Ask".
  Ref<Animator> PlayerDetonateAnimator;
  Ref<Animator> OpponentDetonateAnimator;
  Ref<Node> Tutorial;
  std::vector<Ref<Button>> DetonateButtons;

 private:
  void ShowTutorial();
  void SetPlayerTurn(const EventPayload& payload);
  void RobberSelected();
  void RobberPicked(const EventPayload& payload);
  Routine GameEnded();

  bool IsUsed = false;
};

}  // namespace cards
