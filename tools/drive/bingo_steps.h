// The steps that Bingo journeys begin with: reaching the map and entering one of its rooms.
#pragma once

#include "drive/lobby_steps.h"

namespace drive {

// From a settled card lobby to a settled Bingo lobby.
void SwitchToBingo(Driver& driver);
// From a first start to a settled Bingo lobby.
void StartInBingoLobby(Driver& driver, const PlayerOptions& options = {});

// Swipes up the map until the room's section is on it.
void ScrollToBingoRoom(Driver& driver, int room);
// Taps the room and waits for its popup, through the download if there is one.
void OpenBingoRoom(Driver& driver, int room);
// From the Bingo lobby, through the popup and the transition, to the first frame of the table's scene.
void EnterBingoRoom(Driver& driver, int room = 1000);

}  // namespace drive
