/*
 * Runs the popup that fetches a room's bundles one after another and shows a single percentage for
 * all of them. ShowDownload finds or creates the popup, Download starts the DownloadAll routine,
 * and Update draws the progress from the members that the routine sets. When the routine ends,
 * Close starts the closing animation, and DestroyAndCallback calls the tile back and removes the
 * popup. A room is known by its first bundle, which names both its popup and its version
 * preference.
 */
#include "core/assets/rooms_assets_manager.h"

#include <algorithm>

#include "core/assets/assets_manager.h"
#include "core/assets/saved_files.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scenes.h"

namespace core {
namespace {

// The first bundle holds most of a room's art.
constexpr double FirstAssetPercent = 70;
constexpr auto ProgressTemplate = "<size=225>{0}</size>%";
constexpr Vec2 OutOfSight{10000, 0};

std::string PopupName(std::string_view firstBundle) {
  return fmt::format("RoomDownloaderPopup_{}", firstBundle);
}

}  // namespace

// The first bundle fills 0 to 70 and the others share the remaining 30 equally. With three
// bundles, the first at 0.5 gives 35, and the second at 0.5 gives 70 + 30 * 0.5 / 2 = 77.5, shown
// as 77. The first two tests also keep count - 1 from being zero in the division.
int RoomDownloadPercent(int current, int count, double progress) {
  if (current >= count) return 100;
  if (count == 1) return static_cast<int>(progress * 100);
  if (current == 0) return static_cast<int>(progress * FirstAssetPercent);
  return static_cast<int>(FirstAssetPercent +
                          (100 - FirstAssetPercent) * (current - 1 + progress) / (count - 1));
}

REGISTER_COMPONENT(RoomsAssetsManager);

std::string RoomsAssetsManager::VersionKey(std::string_view firstBundle) {
  return fmt::format("{}Version", firstBundle);
}

// A shipped room with no stored version counts as version 0, so it is ready for version 0 but has
// to be downloaded for version 1. Any other room counts as -1 until a complete download stores its
// version.
bool RoomsAssetsManager::IsDownloaded(const std::vector<std::string>& assets, int version) {
  if (assets.empty()) return true;
  // Without a stored version the bundles never arrived in full, whichever version is asked for.
  const int onDevice =
      Preferences::GetInt(VersionKey(assets.front()), AssetsManager::IsEmbedded(assets.front()) ? 0 : -1);
  // Each bundle, since a damaged one is deleted as it is opened, and must then be downloaded again.
  return std::ranges::all_of(assets,
                             [](const std::string& name) { return AssetsManager::IsBundleReady(name); }) &&
         onDevice >= version;
}

void RoomsAssetsManager::Forget(const std::vector<std::string>& assets) {
  if (assets.empty()) return;
  for (const std::string& name : assets) AssetsManager::DropDamaged(name);
  Preferences::Remove(VersionKey(assets.front()));
}

Ref<RoomsAssetsManager> RoomsAssetsManager::FindPopup(std::string_view firstBundle) {
  return Find<RoomsAssetsManager>(PopupName(firstBundle));
}

Ref<RoomsAssetsManager> RoomsAssetsManager::CreatePopup(std::string_view firstBundle) {
  const Ref<Node> popup = AssetsManager::GetAssetBundle(AssetsNames::roomdownloaderpopup)
                              .LoadTemplate("RoomDownloaderPopup")
                              .Create(Find(Scenes::DontDestroyCanvas));
  // FindPopup searches by this name, so without it a second tap would start a second download.
  popup->SetName(PopupName(firstBundle));
  return popup->Get<RoomsAssetsManager>();
}

// The list must not be empty, or at(0) throws. If the room's popup exists already, its download
// goes on with the assets and version it was started with, and only the callback is replaced.
void RoomsAssetsManager::ShowDownload(const std::vector<std::string>& assets, int version,
                                      Callback<> roomClick) {
  if (const auto running = FindPopup(assets.at(0))) {
    running->UnHide(std::move(roomClick));
  } else {
    CreatePopup(assets.at(0))->Download(assets, version, std::move(roomClick));
  }
}

void RoomsAssetsManager::Declare(Declaration& declare) {
  declare.Field("ProgressBar", ProgressBar);
  declare.Field("ProgressFill", ProgressFill);
  declare.Field("Overlay", Overlay);
  declare.Field("Title", Title);
  declare.Field("AnimatorScript", AnimatorScript);
  declare.Operation("Hide", this, &RoomsAssetsManager::Hide);
  declare.Operation("DestroyAndCallback", this, &RoomsAssetsManager::DestroyAndCallback);
}

// Not in Start, which would undo a download that its creator has already begun.
void RoomsAssetsManager::OnCreate() {
  GetNode()->SetScale(0);
  GetNode()->SetPosition({});
  Overlay->SetAlpha(0);
  ShowPercent(0);
  if (const Font font = Resources().LoadFont("Ellipsoideogram")) Title->SetFont(font);
}

void RoomsAssetsManager::Start() { ErrorManager::ClientLog("Show RoomsAssetsManager " + GetNode()->Name()); }

// Once the loop in DownloadAll is over, CurrentAsset equals AssetsCount and the popup shows 100,
// even if a bundle failed.
void RoomsAssetsManager::Update() {
  if (IsLoading)
    ShowPercent(RoomDownloadPercent(CurrentAsset, AssetsCount, wwwBundle ? wwwBundle.Progress() : 0));
}

void RoomsAssetsManager::ShowPercent(int percent) {
  ProgressBar->SetText(fmt::format(ProgressTemplate, percent));
  // The fill takes a fraction, so 35 percent becomes 0.35.
  if (ProgressFill) ProgressFill->SetFill(percent / 100.0);
}

void RoomsAssetsManager::Download(std::vector<std::string> assets, int version, Callback<> roomClick) {
  CallBack = std::move(roomClick);
  Run(DownloadAll(std::move(assets), version));
}

// Fetches every bundle of the list, including those already on the device. Close follows in either
// case, so the callback is no proof that the room is complete.
Routine RoomsAssetsManager::DownloadAll(std::vector<std::string> assets, int version) {
  GetNode()->ScaleTo(1, 0.5);
  co_await Seconds(0.3);
  Overlay->FadeTo(0.85, 0.75);

  IsLoading = true;
  AssetsCount = static_cast<int>(assets.size());
  // False for an empty list, which keeps front() below from being called on it.
  bool isComplete = !assets.empty();
  for (CurrentAsset = 0; CurrentAsset < AssetsCount; ++CurrentAsset) {
    // Awaited on its own line, because inside the && below an earlier failure would skip the
    // remaining bundles.
    const bool isSaved = co_await DownloadOne(assets[CurrentAsset]);
    isComplete = isComplete && isSaved;
  }
  if (isComplete) Preferences::SetInt(VersionKey(assets.front()), version);
  Close();
}

// False when the name leads outside the folder, the transfer fails or is empty, or the file cannot
// be written. The bucket keeps these bundles under "rooms/", while on the device they lie directly
// in the assets folder.
Task<bool> RoomsAssetsManager::DownloadOne(std::string name) {
  const auto file = CheckedPath(AssetsManager::AssetsFolderPath(), name);
  if (!file) co_return false;

  const std::string path = "rooms/" + name;
  ErrorManager::ClientLog("Downloading Room Asset From Web: " + path);
  // Kept in a member rather than a local, since Update reads its progress.
  wwwBundle = Transfer::Get(HttpRequestHelper::AssetBundleServerUrl() + path);
  co_await wwwBundle;

  if (const std::string failure = DownloadFailure(wwwBundle); !failure.empty()) {
    ErrorManager::ClientError("Download Special Room error: " + failure, wwwBundle.Url());
    co_return false;
  }
  try {
    WriteFile(*file, wwwBundle.Body());
    co_return true;
  } catch (const std::exception& error) {
    EventManager::TriggerEvent(eventNames::ErrInternal, {"Special Room wwwBundle.assetBundle", path});
    MyLogger::Debug(error.what());
    ErrorManager::ClientError(std::string("Saving Special Room exception: ") + error.what(), wwwBundle.Url());
    co_return false;
  }
}

// The popup is moved away instead of destroyed, so that its routine goes on and FindPopup can
// still bring it back. Dropping the callback keeps the room's tile from being called when the
// download ends unseen.
void RoomsAssetsManager::Hide() {
  ErrorManager::ClientLog("Hide RoomsAssetsManager " + GetNode()->Name());
  CallBack = {};
  GetNode()->SetPosition(OutOfSight);
}

void RoomsAssetsManager::UnHide(Callback<> callBack) {
  ErrorManager::ClientLog("UnHide RoomsAssetsManager " + GetNode()->Name());
  CallBack = std::move(callBack);
  GetNode()->SetPosition({});
}

void RoomsAssetsManager::Close() {
  ErrorManager::ClientLog("Close RoomsAssetsManager " + GetNode()->Name());
  AnimatorScript->SetTrigger("Out");
}

void RoomsAssetsManager::DestroyAndCallback() {
  // Called before the node is destroyed, because the callback belongs to a component on that node.
  CallBack();
  GetNode()->Destroy();
  AssetsManager::Unload(AssetsNames::roomdownloaderpopup, true);
}

}  // namespace core
