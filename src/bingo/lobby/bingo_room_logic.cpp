/*
 * Start finds the config and the popup, then settles on maintenance, a needed update or a playable
 * room. RoomClick makes the same choice at each tap and passes a playable room to OpenRoom, which
 * shows the popup or offers the download first. Without a config a tap does nothing.
 */
#include "bingo/lobby/bingo_room_logic.h"

#include "bingo/album/room_album.h"
#include "bingo/lobby/bingo_room_info_popup.h"
#include "core/assets/rooms_assets_manager.h"
#include "core/config/json_loader.h"
#include "core/config/version_manager.h"
#include "core/log/error_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/scenes/version_control.h"
#include "core/session/player_prefs_names.h"

namespace bingo {

REGISTER_COMPONENT(BingoRoomLogic);

void BingoRoomLogic::Declare(Declaration& declare) {
  declare.Field("RoomNumber", RoomNumber);
  declare.Field("WarningObject", WarningObject);
  declare.Field("RoomPopup", RoomPopup);
  declare.Operation("RoomClick", this, &BingoRoomLogic::RoomClick);
  declare.Operation("DisableRoom", this, &BingoRoomLogic::DisableRoom);
}

void BingoRoomLogic::Start() {
  if (!SceneLoader::Current().firstSceneLoaded || RoomNumber == 0) return;
  Init();
  if (!Config) return;
  ChoosePopup();

  if (Config->IsUnderMaintenance()) {
    ShowUnderMaintenance();
  } else if (VersionManager::AndroidVersionCode() < Config->MinimalAndroidVersion) {
    ShowNeedToUpdate();
  } else {
    OpenPopupIfAsked();
  }
}

void BingoRoomLogic::Init() {
  Config = JsonLoader::loadingEngine().FindRoom<BingoRoomConfig>(RoomNumber);
  if (!Config) {
    ErrorManager::ClientError("No config", std::to_string(RoomNumber));
    // A room without a config sends the player back to the splash scene, with the stored rooms
    // version reset first. Start then sees the null Config and stops.
    Preferences::SetInt(JsonLoader::RoomsVersionKey, 0);
    SceneLoader::LoadSplashScene();
    return;
  }
  Overlay = Child("Overlay");
  // Worked out once, so cards gained later count from the next Start.
  IsLocked = RoomAlbum::IsLocked(*Config);
  Child("LogoOff")->SetActive(IsLocked);
}

void BingoRoomLogic::ChoosePopup() {
  // The room's own popup wins even over one named by content. If the config asks for one but the
  // child is absent, the choice falls through to the named popup, then to the shared one.
  const Ref<Node> own = Config->IsSpecialInfoPopup ? Child("InfoPopup") : Ref<Node>();
  if (own) {
    own->SetParent(Find("AdditionalObjects"), Keep::Local);
    RoomPopup = own->Get<BingoRoomInfoPopup>();
  } else if (!RoomPopup) {
    RoomPopup = Find("Canvas")->Child<BingoRoomInfoPopup>("RoomInfoPopup");
  }
}

void BingoRoomLogic::ShowUnderMaintenance() {
  WarningObject->SetActive(true);
  ErrorManager::ClientLog("ShowUnderMaintenance");
}

void BingoRoomLogic::ShowNeedToUpdate() {
  IsUpdateNeeded = true;
  WarningObject->SetActive(true);
  WarningObject->Child<Text>("Message")->SetText("UPDATE NEEDED");
  ErrorManager::ClientLog("ShowNeedToUpdate", std::to_string(Config->MinimalAndroidVersion));
}

void BingoRoomLogic::DisableRoom() {
  // Stays null until Init has found a config, so the call does nothing on an inert room.
  if (Overlay) Overlay->SetActive(true);
}

void BingoRoomLogic::OpenPopupIfAsked() {
  if (Preferences::GetInt(PlayerPrefsNames::OpenInfoPopup) != RoomNumber) return;
  // Removed before the click, so that the request opens the popup only once.
  Preferences::Remove(PlayerPrefsNames::OpenInfoPopup);
  ErrorManager::ClientLog("Auto OpenInfoPopup", std::to_string(RoomNumber));
  RoomClick();
}

void BingoRoomLogic::RoomClick() {
  if (!Config) return;
  if (Config->IsUnderMaintenance()) {
    ErrorManager::ClientLog(fmt::format("UnderMaintenance RoomClick {}", RoomNumber));
  } else if (IsUpdateNeeded) {
    ErrorManager::ClientLog(fmt::format("UpdateNeeded RoomClick {}", RoomNumber));
    VersionControl::ShowForRoom();
  } else {
    ErrorManager::ClientLog(fmt::format("RoomClick {}", RoomNumber));
    OpenRoom();
  }
}

void BingoRoomLogic::OpenRoom() {
  if (RoomsAssetsManager::IsDownloaded(Config->NeededBundle, Config->NeededBundleVersion)) {
    // A locked room opens its popup too, which then explains the lock.
    RoomPopup->ShowPopup(Config, IsLocked);
  } else {
    // RoomClick is the callback, so the maintenance and update checks run again before the popup
    // shows.
    RoomsAssetsManager::ShowDownload(Config->NeededBundle, Config->NeededBundleVersion,
                                     {this, &BingoRoomLogic::RoomClick});
  }
}

}  // namespace bingo
