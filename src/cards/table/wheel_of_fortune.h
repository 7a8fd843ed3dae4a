// The wheel that opens a game with a random prize. The server has drawn the prize; the wheel only shows it.
#pragma once

#include <vector>

#include "cards/prelude.h"

namespace cards {

class Rotator;

class WheelOfFortune : public Component {
 public:
  void Declare(Declaration& declare) override;

  // Amount j, times the bet multiplier, stands on the wedges `wedges[j]`, which count from 1.
  void Set(const std::vector<int>& prizes, const std::vector<std::vector<int>>& wedges, double drawnPrize);
  // The opening animation calls it.
  void StartInitialSpin();
  // Raises `FinishedHidingWheelOfFortune`. The closing animation calls it.
  void FinishedHiding();

  Ref<Rotator> WheelRotator;
  // One label for each wedge.
  std::vector<Ref<Text>> Prizes;

 private:
  void FinishedSpin();
  Routine Hide();

  int PrizeSlot = 0;
};

}  // namespace cards
