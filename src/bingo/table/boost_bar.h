// What every boost bar shows: two steps, a button with icons, a tooltip, and marks that fly to squares.
#pragma once

#include <vector>

#include "bingo/prelude.h"

namespace bingo {

class BoostBar : public Component {
 public:
  static constexpr int FullBar = 2;
  static constexpr double ButtonDelay = 2;
  // From the last mark's stamp until the squares take the marks over.
  static constexpr double MarksRestTime = 2.5;

  void Declare(Declaration& declare) override;
  void Start() override;

  void Disable();

  Ref<Node> BoostButton;
  // The player's stock; the opponent's bar has none.
  Ref<Text> BoostCount;
  Ref<Node> Tooltip;
  Ref<Node> Mark1;
  Ref<Node> Mark2;
  Ref<Node> Mark3;
  Template MarkedFromBoost;
  int BoostActivationProgress = 0;

 protected:
  void ShowStock();
  void HideIcons();
  Routine ShowTooltip();
  // Flies a copy of a mark icon to each target and stamps them one by one. Gives the copies.
  Task<std::vector<Ref<Node>>> FlyMarks(std::vector<Ref<Node>> targets);

  // Every icon of the button. A bar that has more than the marks adds them before Start.
  std::vector<Ref<Node>> ReadyIcons;
  std::vector<Ref<Node>> MarkIcons;
};

}  // namespace bingo
