// RoomLogic as a tile of the lobby: what it shows, and what a tap does.
#include "cards/rooms/lobby_logic.h"
#include "cards/rooms/room_logic.h"
#include "cards/rooms/room_popup.h"
#include "core/assets/assets_manager.h"
#include "core/assets/rooms_assets_manager.h"
#include "core/config/version_manager.h"
#include "core/events/event_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/scene_loader.h"
#include "core/scenes/version_control.h"
#include "core/session/player_stats.h"

namespace cards {
namespace {

constexpr double RingsFillOffset = 17;
// The delay is multiplied by the room number, so room 4 starts its glare after 2 seconds and the
// tiles light up one after another.
constexpr double GlareDelayPerRoom = 0.5;
constexpr Vec2 ParkedPopupPosition{-3500, 0};

}  // namespace

void RoomLogic::Start() {
  if (!SceneLoader::Current().firstSceneLoaded || RoomNumber == 0) return;
  if (Stage::SceneName() != Scenes::MainMenu) return;
  Init();
  // The flag stays false without a configuration, after giving way to the next room and below the
  // required level, so the lines below are reached only with a filled `Config`.
  if (!isUnlocked_) return;

  if (Config->IsAndroidUnderMaintenance) {
    ShowUnderMaintenance();
  } else if (VersionManager::AndroidVersionCode() < Config->MinimalAndroidVersion) {
    ShowNeedToUpdate();
  } else {
    OpenPopupIfAsked();
  }
}

// Giving way comes first because it destroys this node. `Overlay` must be found before
// LevelChanged, which shows or hides it.
void RoomLogic::SetUpTile() {
  if (GiveWayToNextRoom()) return;
  if (Child("RingsBar")) {
    GuardStep("Error setting the rings 1", [this] { FindRingsBar(); });
    GuardStep("Error setting the rings 2", [this] {
      SetRingsCount();
      SetProgressBar();
    });
  }
  if (const auto amount = Child<Text>("BuyInAmount")) {
    amount->SetText(fmt::format("${0}", MyLogger::FormatNumBuyIn(BuyIn)));
  }
  Overlay = Child("Overlay");
  if (Config->IsRandomPrize) GuardStep("Init() Error 1", [this] { Child<Image>("Wheel")->SetEnabled(true); });
  LevelChanged();
  GuardStep("Init() Error 2", [this] { ShowPrize(); });
}

// Only a needed count of 0 counts as finished; a room without medals answers -1 and keeps its
// tile. The next tile is looked up among the siblings, and when it is missing this one stays.
bool RoomLogic::GiveWayToNextRoom() {
  if (NeededWinsForNextRing() != 0 || Config->NextRoom < 1) return false;
  const Ref<Node> nextTile = GetNode()->Parent()->Child(fmt::format("Room{}", Config->NextRoom));
  if (!nextTile) return false;
  nextTile->SetActive(true);
  GetNode()->Destroy();
  return true;
}

void RoomLogic::FindRingsBar() {
  RingsBar = Child("RingsBar");
  RingProgressBarFill = RingsBar->Child("RingProgressBar/RingProgressBarFill");
  // Half the container's width, measured once and shared by the tiles; 0 stands for not measured
  // yet.
  if (Shared().RingsBarFull == 0) Shared().RingsBarFull = 0.5 * RingsBar->Child("Container")->Size().x;
  TB_RingProgressBar = RingsBar->Child<Text>("TB_RingProgressBar");
}

void RoomLogic::SetProgressBar() {
  // The text is empty wherever FindRingsBar has not run, as at a table, where UpdatePlayerStats
  // still calls this after a win.
  if (!TB_RingProgressBar) return;
  const int won = CurrentWinAmount();
  const int needed = NeededWinsForNextRing();
  // Leaving here for 0 and below also keeps `needed` positive for the division further down.
  if (needed <= 0) {
    RingsBar->SetActive(false);
    Child<Image>("CompletedRibbon")->SetEnabled(true);
    GetNode()->BringToFront();
    return;
  }
  TB_RingProgressBar->SetText(fmt::format("{0}/{1} Wins", won, needed));
  if (won <= 0) {
    RingsBar->Child<Image>("FillLeft")->SetEnabled(false);
  } else {
    const double share = static_cast<double>(won) / needed;
    // The fill slides in from the left. With a travel of 100, 2 wins of 5 give (0.4 - 1) * 100 +
    // 17 = -43, and a full step would end at 17.
    RingProgressBarFill->SetPosition({(share - 1) * Shared().RingsBarFull + RingsFillOffset, 0});
  }
}

void RoomLogic::ShowPrize() {
  const Ref<Image> prize = Child<Image>("Prize");
  // A picture that is already set in the scene is kept.
  if (!prize || prize->GetSprite()) return;
  ShowPrizePicture(prize, AssetsManager::GetAssetBundle(AssetsNames::lobby), std::to_string(Config->Room));
}

void RoomLogic::LevelChanged() {
  // A player exactly at the room's level gets in.
  if (PlayerStats::Current().Level < Config->Level) {
    DisableRoom();
  } else {
    EnableRoom();
  }
}

void RoomLogic::DisableRoom() {
  isUnlocked_ = false;
  Overlay->SetActive(true);
  Overlay->Child<Text>("LockPanel/TB_Lock")->SetText(fmt::format("FROM LEVEL {}", Config->Level));
}

void RoomLogic::EnableRoom() {
  isUnlocked_ = true;
  if (Overlay) Overlay->SetActive(false);
  After(RoomNumber * GlareDelayPerRoom, [this] { ShowGlare(); });
}

void RoomLogic::ShowGlare() {
  if (const auto glare = Child<Animator>("GlareMask/Glare")) glare->SetEnabled(true);
}

void RoomLogic::ShowWarning(const std::string& message) {
  WarningObject->SetActive(true);
  WarningObject->Child<Text>("Message")->SetText(message);
}

void RoomLogic::ShowUnderMaintenance() { ShowWarning("MAINTENANCE"); }

void RoomLogic::ShowNeedToUpdate() {
  IsUpdateNeeded = true;
  ShowWarning("UPDATE NEEDED");
  ErrorManager::ClientLog("ShowNeedToUpdate", std::to_string(Config->MinimalAndroidVersion));
}

void RoomLogic::OpenPopupIfAsked() {
  if (Preferences::GetInt(PlayerPrefsNames::OpenInfoPopup) != RoomNumber) return;
  // Removed before the click, so the request is used up and the next visit to the lobby does not
  // open the popup again.
  Preferences::Remove(PlayerPrefsNames::OpenInfoPopup);
  ErrorManager::ClientLog("Auto OpenInfoPopup", std::to_string(RoomNumber));
  RoomClick();
}

// The lock is tested first, since a locked tile may have no `Config` to read. DownloadRoom passes
// this method on as its callback, so a room that has been downloaded goes through the same checks
// again.
void RoomLogic::RoomClick() {
  const auto log = [this](std::string_view state) {
    ErrorManager::ClientLog(fmt::format("{}RoomClick {}", state, RoomNumber));
  };
  if (!isUnlocked_) {
    log("Disabled ");
    if (Overlay) Overlay->Child<Animator>("Lock")->SetTrigger("Play");
  } else if (Config->IsAndroidUnderMaintenance) {
    log("UnderMaintenance ");
  } else if (IsUpdateNeeded) {
    log("UpdateNeeded ");
    VersionControl::ShowForRoom();
  } else if (!IsClicked) {
    log("");
    OpenRoom();
  }
}

void RoomLogic::OpenRoom() {
  if (!RoomPopup) FindPopup();
  // A popup that comes in a bundle of the room's is missing only as long as that bundle is.
  if (!RoomPopup || !RoomsAssetsManager::IsDownloaded(Config->NeededBundle, Config->NeededBundleVersion)) {
    DownloadRoom();
    return;
  }
  // Further taps are ignored from here until PopupClosed resets the flag. The listener is in place
  // before the popup opens, so its closing cannot be missed.
  IsClicked = true;
  EventManager::StartListening(eventNames::PopupClosed, Callback<>{this, &RoomLogic::PopupClosed});
  RoomPopup->ShowPopup(this);
}

// The common popup already stands in the scene, while a special one is created from the room's own
// bundle, such as "room12_infopopup" for room 12. If that bundle is not ready, `RoomPopup` stays
// empty and OpenRoom turns to the download.
void RoomLogic::FindPopup() {
  const std::string ownBundle = fmt::format("room{}_infopopup", RoomNumber);
  if (!Config->IsSpecialInfoPopup) {
    RoomPopup = Find<cards::RoomPopup>("RoomInfoPopup");
  } else if (AssetsManager::IsBundleReady(ownBundle)) {
    const Bundle bundle = AssetsManager::GetAssetBundle(ownBundle);
    if (bundle)
      RoomPopup = bundle.LoadTemplate("InfoPopup").Create(Find("AdditionalObjects"))->Get<cards::RoomPopup>();
  }
  if (RoomPopup) ResetInfoPopup(RoomPopup->GetNode());
}

void RoomLogic::ResetInfoPopup(const Ref<Node>& infoPopup) {
  infoPopup->SetParent(Find("AdditionalObjects"));
  // Parked off the screen until it is opened; AnimateIn places the panel by world position, so the
  // parking place does not shift it.
  infoPopup->SetPosition(ParkedPopupPosition);
}

void RoomLogic::DownloadRoom() {
  // Without a bundle name there is nothing to fetch that could supply the popup, so the tap ends
  // with a report.
  if (Config->NeededBundle.empty()) {
    ErrorManager::ClientError("No room popup", std::to_string(RoomNumber));
    return;
  }
  RoomsAssetsManager::ShowDownload(Config->NeededBundle, Config->NeededBundleVersion,
                                   {this, &RoomLogic::RoomClick});
}

void RoomLogic::PopupClosed() {
  IsClicked = false;
  EventManager::StopListening(eventNames::PopupClosed, this);
}

}  // namespace cards
