/*
 * Waits for a splash scene, fetches the server's bundle list, queues the entries that differ from
 * the local list and downloads them one at a time. Control passes from CheckList through
 * VersionFileCallback to DownloadRun, which ends in Finish. The position, retry count and choice
 * of bucket are members, so when a lost connection returns, a fresh run goes on from the same
 * bundle. A bundle's file is written before its version enters the local list, which decides what
 * later starts download.
 */
#include "core/assets/assets_downloader.h"

#include "core/assets/assets_manager.h"
#include "core/assets/dynamic_assets_manager.h"
#include "core/assets/saved_files.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scenes.h"
#include "platform/io/device.h"

namespace core {
namespace {

// Keeps each start light; the rest follows at later starts.
constexpr int BundlesPerRun = 2;
// Counts repeats after the first try: a bucket that keeps failing is asked four times, so a bundle
// failing in both costs eight requests before it is skipped.
constexpr int RetriesPerBucket = 3;
constexpr int RoundsForUnsavedBundles = 3;
constexpr double PauseSeconds = 2;

// VersionFileCallback returns right after this, so a bad list leads to Restart and no run begins.
void ReportBadList(const std::string& status, const std::string& text) {
  ErrorManager::ClientError("Failed to download asset bundle versions file",
                            "status: " + status + ", text: " + text);
  EventManager::TriggerEvent(eventNames::Restart);
}

}  // namespace

REGISTER_COMPONENT(AssetsDownloader);

void AssetsDownloader::Start() { Stage::SceneLoaded().Add({this, &AssetsDownloader::OnSceneLoaded}); }

void AssetsDownloader::OnSceneLoaded(const std::string& scene) {
  if (scene == Scenes::Splash || scene == Scenes::SplashBingo) Run(CheckList());
}

Routine AssetsDownloader::CheckList() {
  // The splash makes the request handlers when it starts.
  co_await NextFrame();
  co_await EndOfFrame();
  HttpRequestHelper::GetAssetBundleVersionFile(BundleListFileName,
                                               {this, &AssetsDownloader::VersionFileCallback});
}

void AssetsDownloader::VersionFileCallback(const std::string& status, const std::string& text) {
  if (IsFailedRequest(status, text)) return ReportBadList(status, text);
  ErrorManager::ClientLog("Asset Bundle Downloader - VersionFileCallback", text);
  try {
    QueueChanged(ParseBundleList(text));
  } catch (const JsonError& error) {
    return ReportBadList(error.what(), text);
  }
  StartRun();
}

void AssetsDownloader::QueueChanged(const BundleList& server) {
  std::string names;
  for (const Json& entry : ChangedBundles(server, LocalListOrNone())) {
    const std::string& name = entry["name"].AsString();
    // Save joins the name to the folder without testing it again, so a name that yields no path
    // has to be dropped here.
    if (!CheckedPath(AssetsManager::AssetsFolderPath(), name)) continue;
    Bundles.push_back(entry);
    names += name + ", ";
  }
  if (!Bundles.empty()) ErrorManager::ClientLog("Asset Bundle Downloader - Downloading new bundles", names);
}

void AssetsDownloader::StartRun() {
  // Two runs at once would share Index, RetryCount and the bucket choice, so the old one must end
  // first.
  run_.Stop();
  run_ = Run(DownloadRun());
}

// Only saved bundles use up the quota. With three queued and the first failing in both buckets,
// the second and third are still saved and Index ends at 3.
Routine AssetsDownloader::DownloadRun() {
  BundleList failed;
  int wanted = BundlesPerRun;
  // Index moves on only once a bundle is settled, so a run that replaces this one repeats the
  // interrupted bundle.
  for (; Index < Bundles.size() && wanted > 0; ++Index) {
    const Outcome outcome = co_await DownloadFromEitherBucket(Bundles[Index]);
    if (outcome == Outcome::Saved) --wanted;
    if (outcome == Outcome::NotSaved) failed.push_back(Bundles[Index]);
    // The next bundle starts at the primary bucket with all its retries. RetryUnsaved depends on
    // this reset too, as it does not choose a bucket itself.
    RetryCount = 0;
    isSwitchedToSecondary = false;
  }
  co_await RetryUnsaved(failed, wanted);
  Finish();
}

// A failed download is repeated as CountFailure allows, while a failed write switches to the
// second bucket at once and gives up if it happens there. The entry is taken by value so that the
// coroutine holds its own copy while suspended.
Task<AssetsDownloader::Outcome> AssetsDownloader::DownloadFromEitherBucket(Json entry) {
  while (true) {
    const Attempt attempt = co_await TryOnce(entry);
    if (attempt.outcome == Outcome::Saved) co_return Outcome::Saved;
    if (attempt.outcome != Outcome::NotSaved) {
      if (!CountFailure(attempt)) co_return attempt.outcome;
    } else if (std::exchange(isSwitchedToSecondary, true)) {
      EventManager::TriggerEvent(eventNames::ErrInternal, {attempt.message, attempt.details});
      co_return Outcome::NotSaved;
    }
  }
}

// Within a bucket RetryCount climbs from 0 to 3. The failure that finds it at 3 resets it and
// either switches buckets or, if that was already done, ends the bundle.
bool AssetsDownloader::CountFailure(const Attempt& attempt) {
  if (RetryCount < RetriesPerBucket) {
    ErrorManager::ClientError(attempt.message, attempt.details);
    ++RetryCount;
    return true;
  }
  RetryCount = 0;
  if (!std::exchange(isSwitchedToSecondary, true)) return true;
  ErrorManager::ClientError("Skipping. " + attempt.message, attempt.details);
  return false;
}

Routine AssetsDownloader::RetryUnsaved(BundleList failed, int wanted) {
  for (int round = 0; round < RoundsForUnsavedBundles; ++round) {
    // Emptying the list lets it collect this round's failures without changing the one being
    // walked.
    const BundleList entries = std::exchange(failed, {});
    for (const Json& entry : entries) {
      if (wanted == 0) co_return;
      co_await Seconds(PauseSeconds);
      const Attempt attempt = co_await TryOnce(entry);
      if (attempt.outcome == Outcome::Saved) {
        --wanted;
      } else {
        ErrorManager::ClientError("failedBundles " + attempt.message, attempt.details);
        failed.push_back(entry);
      }
    }
  }
}

Task<AssetsDownloader::Attempt> AssetsDownloader::TryOnce(Json entry) {
  while (IsNoConnection || DynamicAssetsManager::IsDownloading()) co_await Seconds(PauseSeconds);

  const std::string name = entry["name"].AsString();
  const std::string url = (isSwitchedToSecondary ? HttpRequestHelper::SecondaryAssetBundleServerUrl()
                                                 : HttpRequestHelper::AssetBundleServerUrl()) +
                          name;
  MyLogger::Debug("Downloading Asset From Web: " + name + "\n");
  const Transfer wwwBundle = Transfer::Get(url);
  co_await wwwBundle;

  if (!wwwBundle.Error().empty()) {
    // This try still counts as a failure, but the next TryOnce idles in two-second pauses until
    // the flag clears.
    if (Device::NetworkReachability() == Device::Reachability::NotReachable) WaitForConnection();
    co_return Attempt{Outcome::Failed, "wwwBundle.error.",
                      fmt::format("url: {}, RetryCount: {}, error: {}", url, RetryCount, wwwBundle.Error())};
  }
  // An empty file must not reach the disk: IsBundleReady would delete it and strike its entry from
  // the list.
  if (wwwBundle.Body().empty()) {
    co_return Attempt{Outcome::Failed, "wwwBundle.bytes.Length == 0",
                      fmt::format("url: {}. RetryCount: {}, internetReachability: {}", url, RetryCount,
                                  Device::NetworkReachabilityName())};
  }
  co_return Save(entry, wwwBundle.Body());
}

AssetsDownloader::Attempt AssetsDownloader::Save(const Json& entry, std::string_view bytes) {
  const std::string& name = entry["name"].AsString();
  const FilePath assetFilePath = AssetsManager::AssetsFolderPath() / name;
  try {
    // The file goes first. If writing it throws, the list keeps the old version and a later start
    // can fetch the bundle again.
    WriteFile(assetFilePath, bytes);
    // Read afresh: an empty bundle may have been struck from the list meanwhile.
    BundleList local = LocalListOrNone();
    if (const auto known = FindBundle(local, name); known != local.end()) {
      known->Set("version", entry["version"]);
    } else {
      local.push_back(entry);
    }
    WriteLocalBundleList(local);
    // A default Attempt means Saved.
    return {};
  } catch (const std::exception& error) {
    return {Outcome::NotSaved, std::string("Failed to write to file. e.Message: ") + error.what(),
            assetFilePath.string()};
  }
}

// Also runs when nothing was queued, so DoneLoadingAssets is raised even then.
void AssetsDownloader::Finish() {
  if (!Bundles.empty()) MyLogger::VexelCustomEvent("Finished Downloading Bundles");
  ErrorManager::ClientLog("Asset Bundle Downloader - Finished");
  EventManager::TriggerEvent(eventNames::DoneLoadingAssets);
  Remove();
}

void AssetsDownloader::WaitForConnection() {
  // The flag and the listener are set before the loss is announced, so an answer to the
  // announcement finds both in place.
  IsNoConnection = true;
  EventManager::StartListening(eventNames::ConnectionIsBack,
                               Callback<>(this, &AssetsDownloader::ConnectionIsBack));
  EventManager::TriggerEvent(eventNames::ErrConnection);
}

void AssetsDownloader::ConnectionIsBack() {
  IsNoConnection = false;
  EventManager::StopListening(eventNames::ConnectionIsBack, this);
  StartRun();
}

}  // namespace core
