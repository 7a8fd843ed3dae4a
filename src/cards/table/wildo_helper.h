// Finds the value with which a Wildo does most for the hand it joins.
#pragma once

#include <vector>

#include "cards/prelude.h"

namespace cards::WildoHelper {

// For a Wildo in that slot (0 to 8) of the player's hands.
int FindBestOption(int slot);
// Special cards among `others` count as none.
int BestValueBeside(std::vector<CardFullValue> others);
int CalculateBestHand(CardFullValue highCard, CardFullValue lowCard);

}  // namespace cards::WildoHelper
