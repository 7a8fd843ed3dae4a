// One destination on the Bingo map: its lock, its warnings, its download and its info popup.
#pragma once

#include "bingo/prelude.h"
#include "core/config/room_config.h"

namespace bingo {

class BingoRoomInfoPopup;

// Its state is settled when the lobby starts.
class BingoRoomLogic : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void RoomClick();
  void DisableRoom();

  // 0 makes it inert.
  int RoomNumber = 0;
  // Has a child "Message", which as made tells of maintenance.
  Ref<Node> WarningObject;
  // The lobby's shared popup, unless content names one or the room brings its own.
  Ref<BingoRoomInfoPopup> RoomPopup;

 private:
  void Init();
  void ChoosePopup();
  void ShowUnderMaintenance();
  void ShowNeedToUpdate();
  void OpenPopupIfAsked();
  void OpenRoom();

  std::shared_ptr<const BingoRoomConfig> Config;
  Ref<Node> Overlay;
  bool IsUpdateNeeded = false;
  bool IsLocked = false;
};

}  // namespace bingo
