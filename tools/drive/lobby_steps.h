// The steps that many journeys begin with: signing up, reaching the lobby and entering a card room.
#pragma once

#include <optional>
#include <string>

#include "drive/driver.h"

namespace drive {

struct PlayerOptions {
  std::string name = "Robin";
  // Also past the five tutorial games of the first rooms.
  bool tutorialsDone = true;
  std::optional<int> level;
  std::optional<int64_t> chips;
};

// From a first start to the lobby's scene, with whatever pops up there.
void SignUp(Driver& driver, const std::string& name = "Robin");
// Waits for the lobby of either game and gets past its opening popups, until its controls can be used.
void SettleInLobby(Driver& driver);
// From a first start to a settled lobby.
void StartInLobby(Driver& driver, const PlayerOptions& options = {});

// In the card lobby: taps the tile and waits for the room's popup, through the download if there is one.
void OpenRoom(Driver& driver, int room);
// From the card lobby, through the popup and the transition, to the first frame of the table's scene.
void EnterRoom(Driver& driver, int room = 1);

}  // namespace drive
