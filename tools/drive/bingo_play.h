// Plays Bingo as a person would: by looking at the cards and the tray, and by taps and drags.
#pragma once

#include "drive/driver.h"

namespace drive {

// Whether the table would take a ball from the player now.
bool CanTakeBall(Driver& driver);
// Fires the boost when one is on offer and in stock, and otherwise takes the best ball. Answers false when
// neither can be done now.
bool PlayBingoTurn(Driver& driver);

}  // namespace drive
