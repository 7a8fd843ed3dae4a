/*
 * Fills the bar once for each level still to climb, then up to FinalFillAmount, and clears
 * IsIncExp when it stops.
 */
#include "cards/roundend/xp_climb.h"

namespace cards {

bool XpClimb::Advance(double seconds) {
  if (!IsIncExp) return false;
  const bool isBelowNewLevel = CurLevel < NewLevel;
  const double ExpFillAmount = isBelowNewLevel ? 1 : FinalFillAmount;
  CurrentFillAmount += seconds * FillSpeed;
  if (CurrentFillAmount <= ExpFillAmount) return false;

  // Taken before CurLevel rises: going from 4 to 5, it is true when level 4 fills up and false at
  // the final stop.
  const bool isNewLevelReached = CurLevel + 1 == NewLevel;
  if (!isBelowNewLevel || (isNewLevelReached && IsMilestone)) {
    CurrentFillAmount = ExpFillAmount;
    IsIncExp = false;
  } else {
    ++CurLevel;
    CurrentFillAmount = 0;
  }
  return isNewLevelReached;
}

}  // namespace cards
