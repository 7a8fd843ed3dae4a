// The popup that downloads a room's bundles, shows how far it is, and calls the room's tile back.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"
#include "platform/net/transfer.h"

namespace core {

// The whole percent to show while bundle `current` of `count` has come as far as `progress` (0 to 1).
int RoomDownloadPercent(int current, int count, double progress);

class RoomsAssetsManager : public Component {
 public:
  // The preference that holds the version of a room's bundles on the device.
  static std::string VersionKey(std::string_view firstBundle);
  // Whether a room that needs these bundles can be opened: all are on the device, with the version; true when
  // it needs none.
  static bool IsDownloaded(const std::vector<std::string>& assets, int version);
  // The popup that is already downloading that room, hidden or not; empty when there is none.
  static Ref<RoomsAssetsManager> FindPopup(std::string_view firstBundle);
  // A new popup under the persistent canvas, so that its download outlives the lobby. Call Download next.
  static Ref<RoomsAssetsManager> CreatePopup(std::string_view firstBundle);
  // For a room whose bundles proved damaged: drops them and their version, so that the next tap on the room
  // downloads them again.
  static void Forget(const std::vector<std::string>& assets);
  // For a tap on a room that is not downloaded: brings its popup back, or starts the download in a new one.
  static void ShowDownload(const std::vector<std::string>& assets, int version, Callback<> roomClick);

  void Declare(Declaration& declare) override;
  void OnCreate() override;
  void Start() override;
  void Update() override;

  // `roomClick` is called when the popup has closed, unless it is hidden by then. The version is stored
  // only when every bundle was saved.
  void Download(std::vector<std::string> assets, int version, Callback<> roomClick);
  // The download goes on out of sight.
  void Hide();
  void UnHide(Callback<> callBack);
  void Close();
  void DestroyAndCallback();

  Ref<Text> ProgressBar;
  Ref<Image> ProgressFill;
  Ref<Image> Overlay;
  Ref<Text> Title;
  Ref<Animator> AnimatorScript;

 private:
  Routine DownloadAll(std::vector<std::string> assets, int version);
  Task<bool> DownloadOne(std::string name);
  void ShowPercent(int percent);

  bool IsLoading = false;
  int AssetsCount = 0;
  int CurrentAsset = 0;
  Transfer wwwBundle;
  Callback<> CallBack;
};

}  // namespace core
