// The player's steal: a placed robber opens the opponent's history, and the tapped card takes its place.
#pragma once

#include <string_view>
#include <vector>

#include "cards/prelude.h"
#include "core/events/event_manager.h"

namespace cards {

class Robber : public Component {
 public:
  // A child of that name, else the first in each child's subtree in turn.
  static Ref<Node> FindDeepChild(const Ref<Node>& parent, std::string_view name);

  void Declare(Declaration& declare) override;
  void Start() override;

  // Raises `RobberPicked`. The history's animator calls it once the panel has closed.
  void TakeCard();
  // Whether a robber lies in the player's hand and waits for a tap on a history card.
  bool IsStealOpen() const { return isStealOpen_; }

  // Has the bools "IsShow" and "IsHide", and the history's slots below it.
  Ref<Animator> OpponentHistory;
  // The scene's "Trash" unless set.
  Ref<Node> Trash;
  // The bank slot that the robber came from.
  int CenterLocation = 0;
  // The history slots that steals have emptied, ascending. The table refills and removes them.
  std::vector<int> HistoryLocation;

 private:
  void PlayerChoseCard(const EventPayload& payload);
  void CardClicked(const EventPayload& data);
  void SetStealOpen(bool isOpen);
  void AbandonSteal();
  void SwapRobberForCard();

  Ref<Node> RobberCard;
  Ref<Node> clickedCard;
  int PlayerLocation = 0;
  int OpponentLocation = 0;
  bool isStealOpen_ = false;
};

}  // namespace cards
