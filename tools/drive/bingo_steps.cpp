/*
 * Takes a driver to a Bingo table by taps, swipes and waits, where entering a room first opens it
 * and opening it first scrolls to it.
 */
#include "drive/bingo_steps.h"

#include "core/scenes/scenes.h"

namespace drive {

void SwitchToBingo(Driver& driver) {
  driver.TapWhenUsable("op:LobbyLogic.GoToBingo");
  driver.UntilScene(core::Scenes::BingoLobby);
  SettleInLobby(driver);
}

void StartInBingoLobby(Driver& driver, const PlayerOptions& options) {
  StartInLobby(driver, options);
  SwitchToBingo(driver);
}

void ScrollToBingoRoom(Driver& driver, int room) {
  constexpr int MostSwipes = 20;
  // Find is not told which client to search, so this one must be current first.
  driver.MakeCurrent();
  // The search comes before the limit, so the map is still searched after the twentieth swipe.
  for (int swipes = 0; !Find(std::to_string(room)); ++swipes) {
    if (swipes == MostSwipes) throw DriveError(fmt::format("room {} is not on the map", room));
    driver.Swipe("MapView", {0, -400});
    driver.Wait(0.5);
  }
}

void OpenBingoRoom(Driver& driver, int room) {
  ScrollToBingoRoom(driver, room);
  driver.TapWhenUsable(std::to_string(room));
  driver.UntilUsable("op:BingoRoomInfoPopup.Close");
  driver.Wait(0.5);
}

void EnterBingoRoom(Driver& driver, int room) {
  OpenBingoRoom(driver, room);
  driver.Tap("op:BingoRoomInfoPopup.PlayGame");
  driver.UntilScene(core::Scenes::BingoGame);
}

}  // namespace drive
