// One card room: the player's progress in it and, in the lobby, its tile.
#pragma once

#include <memory>
#include <string>

#include "cards/prelude.h"
#include "core/config/room_config.h"
#include "core/session/room_keys.h"

namespace cards {

class RoomPopup;

// A table sets `RoomNumber` and calls Init; nothing of the tile runs there.
class RoomLogic : public Component {
 public:
  struct Statics {
    // How far the fill of a tile's medal bar travels.
    double RingsBarFull = 0;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  static std::string GamesPlayedKeyBuilder(int roomNumber) {
    return RoomKeys::GamesPlayedKeyBuilder(roomNumber);
  }
  static std::string WinsKeyBuilder(int roomNumber) { return RoomKeys::WinsKeyBuilder(roomNumber); }
  static std::string RingsKeyBuilder(int roomNumber) { return RoomKeys::RingsKeyBuilder(roomNumber); }

  void Declare(Declaration& declare) override;
  void Start() override;

  // Leaves `Config` empty, and goes to the splash, for a room that is not configured.
  void Init();
  // Stores the choice for the transition and the table.
  void PlayGame(int betMultiplier);
  // For every round that is joined.
  void GameStarted();
  // Once, when the game is over.
  void UpdatePlayerStats(bool isWon);

  // 0 when every medal is won, -1 in a room without medals.
  int NeededWinsForNextRing() const;
  int CurrentWinAmount() const;

  // Opens the room's popup, after downloading the room if need be.
  void RoomClick();

  int RoomNumber = 0;
  Ref<Node> WarningObject;

  std::shared_ptr<const PokerRoomConfig> Config;
  double BuyIn = 0;
  int GamesPlayed = 0;
  int Wins = 0;
  int Rings = 0;

 private:
  static int CountedOnce(int count);
  void ReadProgress();
  void SetRingsCount();
  void UpdateRingsCount();
  void GuardStep(std::string_view message, const std::function<void()>& step) const;

  // The tile, in room_logic_tile.cpp.
  void SetUpTile();
  bool GiveWayToNextRoom();
  void FindRingsBar();
  void SetProgressBar();
  void ShowPrize();
  void LevelChanged();
  void EnableRoom();
  void DisableRoom();
  void ShowGlare();
  void ShowWarning(const std::string& message);
  void ShowUnderMaintenance();
  void ShowNeedToUpdate();
  void OpenPopupIfAsked();
  void OpenRoom();
  void FindPopup();
  void ResetInfoPopup(const Ref<Node>& infoPopup);
  void DownloadRoom();
  void PopupClosed();

  Ref<cards::RoomPopup> RoomPopup;
  std::string GamesPlayedKey;
  std::string WinsKey;
  std::string RingsKey;
  // Whether the player's level reaches the room.
  bool isUnlocked_ = false;
  bool IsUpdateNeeded = false;
  bool IsClicked = false;
  Ref<Node> RingsBar;
  Ref<Node> RingProgressBarFill;
  Ref<Text> TB_RingProgressBar;
  Ref<Node> Overlay;
};

}  // namespace cards
