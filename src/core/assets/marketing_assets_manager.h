// The downloadable art of banners, promotions, offers and in-app popups.
#pragma once

#include <algorithm>
#include <concepts>
#include <string_view>
#include <vector>

#include "core/assets/dynamic_assets_manager.h"

namespace core {

// A kind's name is its folder on the bucket and the prefix of its files.
enum class MarketingBannerTypes { inapps, dailybanners, lobbybanners, personaloffers, promotions };
std::string_view NameOf(MarketingBannerTypes type);

class MarketingAssetsManager : public DynamicAssetsManager {
 public:
  // The one in the persistent scene.
  static Ref<MarketingAssetsManager> Instance();

  void OnCreate() override;
  void Start() override;

  // Sorts the list by descending priority and starts its downloads.
  template <std::derived_from<BannerModel> Model>
  void DownloadBanners(std::vector<Model>& banners, MarketingBannerTypes type) {
    std::ranges::stable_sort(banners, std::greater(), &BannerModel::Priority);
    DynamicAssetsManager::DownloadBanners({banners.begin(), banners.end()}, std::string(NameOf(type)));
  }
  bool IsBundleReady(std::string_view bundleName, MarketingBannerTypes type) const;
  Bundle LoadFromFileOrCache(std::string_view bundleName, MarketingBannerTypes type) const;
  void Unload(std::string_view bundleName, MarketingBannerTypes type) const;
  // For art that proved damaged: deletes it, so that it is downloaded again.
  void DropDamaged(std::string_view bundleName, MarketingBannerTypes type) const;
};

}  // namespace core
