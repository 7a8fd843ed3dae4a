// Plays at a table as a person would: by what is on the screen, with real drags and taps.
#pragma once

#include "drive/driver.h"

namespace drive {

inline constexpr double RoundPatience = 600;

// Makes the player's next drag or tap at the card table, and answers false when none is due.
bool TakeCardStep(Driver& driver);
// The same at the Bingo table: fires a boost that is on offer and in stock, or else takes the best ball.
bool TakeBingoStep(Driver& driver);
// Whether the Bingo table would take a ball from the player now.
bool CanTakeBall(Driver& driver);
// A step at whichever table is showing.
bool TakeStep(Driver& driver);

// Whether the table that is showing has been told the round's result.
bool IsRoundDecided(Driver& driver);
// Waits for a table and plays the player's turns until the round is decided.
void Play(Driver& driver, double seconds = RoundPatience);
// Plays turns until the condition holds, which it looks at before every step.
void PlayUntil(Driver& driver, const std::function<bool()>& condition, const std::string& what,
               double seconds = RoundPatience);
// Looks at the table at each glance, before the player's step, and answers true when it has made that step
// itself: the soak holds the table to the server's there, and makes moves of its own choosing.
using Watch = std::function<bool()>;

// Plays round after round, and taps through what comes between, until the game's last popup can be used.
void PlayToEndPopup(Driver& driver, double seconds = 3 * RoundPatience, const Watch& watch = {});
// The same, but only as far as a control that comes after a round, such as one of rate-us.
void PlayUntilUsable(Driver& driver, const std::string& target, double seconds = 3 * RoundPatience);

}  // namespace drive
