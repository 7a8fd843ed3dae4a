// A set of bundles that the server announces at run time and that expire on the device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/assets/banner_model.h"
#include "core/assets/saved_files.h"

namespace core {

// A subclass sets the four settings when it starts, then calls Init.
class DynamicAssetsManager : public Component {
 public:
  // Whether any set is downloading.
  static bool IsDownloading();
  static std::string GetBundleName(std::string_view bundleName, std::string_view type);

  // Reads the record of saved bundles and deletes expired files.
  void Init();
  // Fetches, one by one, those that are missing or outdated.
  Running DownloadBanners(std::vector<BannerModel> banners, std::string type);

  bool IsBundleReady(std::string_view bundleName, std::string_view type, bool isMarketing) const;
  // Empty when it cannot be opened.
  Bundle LoadFromFileOrCache(std::string_view bundleName, std::string_view type = "",
                             bool isMarketing = true) const;
  void Unload(std::string_view bundleName, std::string_view type) const;
  void UnloadMarketingBundle(std::string_view bundleName, std::string_view type) const;

 protected:
  std::string Type;
  FilePath AssetsFolderPath;
  // The set's folder on the bucket, ending with "/".
  std::string bundleNamePrefix;
  int ExpirationInDays = 10;

 private:
  Routine DownloadAll(std::vector<BannerModel> banners, std::string type);
  Routine DownloadOne(BannerModel banner, std::string type, FilePath file);
  bool IsOutdated(const BannerModel& banner);

  SavedFiles SavedBundles;
};

}  // namespace core
