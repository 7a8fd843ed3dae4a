/*
 * Sets up the marketing set of downloadable bundles and translates banner kinds into the type
 * names that the base class works with. OnCreate registers the instance and fills in the settings,
 * and Start then calls Init, which needs them.
 */
#include "core/assets/marketing_assets_manager.h"

#include <array>

#include "core/assets/assets_manager.h"

namespace core {

std::string_view NameOf(MarketingBannerTypes type) {
  // In the order of the enum's values, which serve as indexes. A value added without a name here
  // makes at() throw.
  static constexpr std::array names = {"inapps", "dailybanners", "lobbybanners", "personaloffers",
                                       "promotions"};
  return names.at(static_cast<size_t>(type));
}

REGISTER_COMPONENT(MarketingAssetsManager);

Ref<MarketingAssetsManager> MarketingAssetsManager::Instance() {
  return RunState<Ref<MarketingAssetsManager>>();
}

void MarketingAssetsManager::OnCreate() {
  RunState<Ref<MarketingAssetsManager>>() = this;
  // Also part of the preference key under which Init looks up the saved files, so a new value
  // would start with an empty record.
  Type = "Marketing";
  bundleNamePrefix = AssetsManager::MarketingPrefix;
  AssetsFolderPath = AssetsManager::AssetsFolderPath() / "marketing";
  ExpirationInDays = 3;
}

void MarketingAssetsManager::Start() { Init(); }

bool MarketingAssetsManager::IsBundleReady(std::string_view bundleName, MarketingBannerTypes type) const {
  return DynamicAssetsManager::IsBundleReady(bundleName, NameOf(type), true);
}

Bundle MarketingAssetsManager::LoadFromFileOrCache(std::string_view bundleName,
                                                   MarketingBannerTypes type) const {
  return DynamicAssetsManager::LoadFromFileOrCache(bundleName, NameOf(type), true);
}

void MarketingAssetsManager::Unload(std::string_view bundleName, MarketingBannerTypes type) const {
  UnloadMarketingBundle(bundleName, NameOf(type));
}

// AssetsManager::DropDamaged has no marketing variant, so the folder is put in front here, as in
// "marketing/promotions_sale".
void MarketingAssetsManager::DropDamaged(std::string_view bundleName, MarketingBannerTypes type) const {
  AssetsManager::DropDamaged(
      fmt::format("{}{}", AssetsManager::MarketingPrefix, GetBundleName(bundleName, NameOf(type))));
}

}  // namespace core
