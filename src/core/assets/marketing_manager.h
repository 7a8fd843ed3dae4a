// The banners and promotions that the user data has announced in this run.
#pragma once

#include <vector>

#include "core/assets/marketing_assets_manager.h"

namespace core {

class MarketingManager {
 public:
  static MarketingManager& Current() { return RunState<MarketingManager>(); }

  // Each merges a JSON array into its list by id and downloads what is missing.
  static void StartDownloadingDailyBanners(const Json& items);
  static void StartDownloadingLobbyBanners(const Json& items);
  static void StartDownloadingPromotions(const Json& items);
  // Those of promotions stay open.
  static void UnloadAllBundles();
  static void ClearAllLists();

  // By descending priority.
  std::vector<BannerModel> DailyBanners;
  std::vector<BannerModel> LobbyBanners;
  std::vector<BannerModel> Promotions;
};

}  // namespace core
