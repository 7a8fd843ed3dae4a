/*
 * Downloads a set of announced bundles into the set's folder and records each saved file with its
 * id and version. DownloadBanners runs DownloadAll, which walks the list in its given order and
 * awaits DownloadOne for what the device lacks. Init has to come before that, because the record
 * it loads into SavedBundles decides what is outdated. The loading and unloading methods build the
 * device name and pass it on to AssetsManager.
 */
#include "core/assets/dynamic_assets_manager.h"

#include <algorithm>

#include "core/assets/assets_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_prefs_names.h"
#include "platform/motion/scope_guard.h"

namespace core {
namespace {

constexpr auto IdKey = "id";
constexpr auto VersionKey = "v";
// Keeps each start light.
constexpr size_t MostDeletionsPerStart = 2;

struct Downloads {
  int DownloadsCount = 0;
};

// Empty for an absent or non-numeric value, so a damaged record matches no id and compares as
// older than any version.
std::optional<int> NumberIn(const Json& entry, std::string_view key) {
  if (!entry.Has(key) || !entry[key].IsNumber()) return std::nullopt;
  return entry[key].AsInt();
}

// A file of zero bytes does not count as present.
bool IsOnDevice(std::string_view name, const FilePath& file) {
  return FileSize(file) > 0u || AssetsManager::IsMarketingBundleReady(name) ||
         AssetsManager::IsBundleReady(name);
}

}  // namespace

bool DynamicAssetsManager::IsDownloading() { return RunState<Downloads>().DownloadsCount > 0; }

// On the device the type is a prefix, not a folder: type "promotions" and bundle "sale" give
// "promotions_sale".
std::string DynamicAssetsManager::GetBundleName(std::string_view bundleName, std::string_view type) {
  return type.empty() ? std::string(bundleName) : fmt::format("{}_{}", type, bundleName);
}

void DynamicAssetsManager::Init() {
  SavedBundles = SavedFiles(PlayerPrefsNames::DynamicAssets + Type);
  SavedBundles.DeleteOlderThan(ExpirationInDays, AssetsFolderPath, MostDeletionsPerStart);
}

Running DynamicAssetsManager::DownloadBanners(std::vector<BannerModel> banners, std::string type) {
  return Run(DownloadAll(std::move(banners), std::move(type)));
}

Routine DynamicAssetsManager::DownloadAll(std::vector<BannerModel> banners, std::string type) {
  ++RunState<Downloads>().DownloadsCount;
  // The count is shared by all sets of the run. The guard takes this download off it however the
  // routine ends, since a count left behind would keep IsDownloading true.
  const ScopeGuard uncount([] { --RunState<Downloads>().DownloadsCount; });
  for (const BannerModel& banner : banners) {
    const std::string name = GetBundleName(banner.AssetBundleName, type);
    // The bare name is checked first, since the prefix would hide a leading "../" of the bucket's path.
    const auto file = CheckedPath(AssetsFolderPath, banner.AssetBundleName)
                          ? CheckedPath(AssetsFolderPath, name)
                          : std::nullopt;
    // IsOutdated has to run even when the file is missing, because it also erases the old record
    // of a versioned banner. With the two tests swapped, DownloadOne would add a second record for
    // the same id.
    if (file && (IsOutdated(banner) || !IsOnDevice(name, *file))) co_await DownloadOne(banner, type, *file);
  }
}

// Not a pure test: an older record is erased here. With version 2 on record, a banner of version 2
// is left alone, while one of version 3 erases the record and is fetched. Should that download
// fail, the banner has no record left and counts as outdated again at the next call.
bool DynamicAssetsManager::IsOutdated(const BannerModel& banner) {
  if (banner.Version <= 0) return false;
  auto& entries = SavedBundles.entries;
  const auto saved =
      std::ranges::find_if(entries, [&](const Json& entry) { return NumberIn(entry, IdKey) == banner.Id; });
  if (saved == entries.end()) return true;
  if (NumberIn(*saved, VersionKey) >= banner.Version) return false;
  entries.erase(saved);
  return true;
}

Routine DynamicAssetsManager::DownloadOne(BannerModel banner, std::string type, FilePath file) {
  // The bucket keeps each type in a folder, so what is saved as "promotions_sale" is fetched from
  // the prefix followed by "promotions/sale".
  const std::string path = bundleNamePrefix + type + (type.empty() ? "" : "/") + banner.AssetBundleName;
  ErrorManager::ClientLog("Downloading dynamic asset from web", Type + ". " + type + ": " + path);
  const Transfer download = Transfer::Get(HttpRequestHelper::AssetBundleServerUrl() + path);
  co_await download;

  // A failure ends only this banner's download, and DownloadAll goes on to the next.
  if (const std::string failure = DownloadFailure(download); !failure.empty()) {
    ErrorManager::ClientError("Download banner error: " + failure, download.Url());
    co_return;
  }
  try {
    WriteFile(file, download.Body());
    // Recorded only after the write, so that a file that could not be saved is never listed as
    // present.
    SavedBundles.Add(file, Json::Object({{IdKey, banner.Id}, {VersionKey, banner.Version}}));
  } catch (const std::exception& error) {
    EventManager::TriggerEvent(eventNames::ErrInternal, {"wwwBundle.assetBundle", path});
    MyLogger::Debug(error.what());
  }
}

bool DynamicAssetsManager::IsBundleReady(std::string_view bundleName, std::string_view type,
                                         bool isMarketing) const {
  const std::string name = GetBundleName(bundleName, type);
  return isMarketing ? AssetsManager::IsMarketingBundleReady(name) : AssetsManager::IsBundleReady(name);
}

Bundle DynamicAssetsManager::LoadFromFileOrCache(std::string_view bundleName, std::string_view type,
                                                 bool isMarketing) const {
  const std::string name = GetBundleName(bundleName, type);
  Bundle bundle;
  Guard("Failed to LoadFromFile", fmt::format("{} {} {} ", Type, bundleName, type), [&] {
    bundle = isMarketing ? AssetsManager::GetSpecificMarketingAssetBundle(name)
                         : AssetsManager::GetSpecificAssetBundle(name);
  });
  return bundle;
}

void DynamicAssetsManager::Unload(std::string_view bundleName, std::string_view type) const {
  AssetsManager::Unload(GetBundleName(bundleName, type), false);
}

void DynamicAssetsManager::UnloadMarketingBundle(std::string_view bundleName, std::string_view type) const {
  AssetsManager::UnloadMarketingBundle(GetBundleName(bundleName, type), false);
}

}  // namespace core
