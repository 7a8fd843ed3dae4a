/*
 * Turns announced JSON items into banners, merges them into the run's lists and hands each list to
 * MarketingAssetsManager for download. The lists live in Current(), and the component behind
 * MarketingAssetsManager::Instance() has to exist before items arrive.
 */
#include "core/assets/marketing_manager.h"

namespace core {
namespace {

// The version is fixed at 0, which switches off the version check, so a banner's art is fetched
// only when the device lacks it.
BannerModel ReadBanner(const Json& item) {
  return {item["id"].AsInt(),
          item["assetBundle"].AsString(),
          item.IntOr("priority", 1),
          item.IntOr("position", 1),
          item.StringOr("showLocation", "general"),
          0,
          item.StringOr("afterRoom", "room1")};
}

// An item with a known id replaces the old banner, and banners that are not announced again stay:
// ids 1 and 2 merged with 2 and 3 give 1, the new 2, and 3. The whole list is then sorted in place
// and passed on, not just the new items.
void StartDownloading(const Json& items, MarketingBannerTypes type, std::vector<BannerModel>& list) {
  for (const Json& item : items.Items()) {
    if (item.StringOr("assetBundle").empty()) continue;
    BannerModel banner = ReadBanner(item);
    if (const auto known = std::ranges::find(list, banner.Id, &BannerModel::Id); known != list.end()) {
      *known = std::move(banner);
    } else {
      list.push_back(std::move(banner));
    }
  }
  MarketingAssetsManager::Instance()->DownloadBanners(list, type);
}

void UnloadOpen(const std::vector<BannerModel>& list, MarketingBannerTypes type) {
  for (const BannerModel& banner : list) {
    if (banner.AssetBundle) MarketingAssetsManager::Instance()->Unload(banner.AssetBundleName, type);
  }
}

}  // namespace

void MarketingManager::StartDownloadingDailyBanners(const Json& items) {
  StartDownloading(items, MarketingBannerTypes::dailybanners, Current().DailyBanners);
}

void MarketingManager::StartDownloadingLobbyBanners(const Json& items) {
  StartDownloading(items, MarketingBannerTypes::lobbybanners, Current().LobbyBanners);
}

void MarketingManager::StartDownloadingPromotions(const Json& items) {
  StartDownloading(items, MarketingBannerTypes::promotions, Current().Promotions);
}

void MarketingManager::UnloadAllBundles() {
  UnloadOpen(Current().DailyBanners, MarketingBannerTypes::dailybanners);
  UnloadOpen(Current().LobbyBanners, MarketingBannerTypes::lobbybanners);
}

// UnloadAllBundles finds the open bundles through these lists, so it has to be called before this.
void MarketingManager::ClearAllLists() { Current() = {}; }

}  // namespace core
