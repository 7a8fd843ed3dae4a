/*
 * Start picks the lobby banners of this Position and places a tile for each: the art if its bundle
 * is ready, otherwise a loader. Tiles are made under this component's node and then moved into
 * RoomsContainer, which grows by TileWidth for each one added and shrinks by it for each one
 * removed. Update swaps loaders for art as bundles arrive, at most one a frame, and calls Remove
 * when none are left to wait for.
 */
#include "lobby/marketing/lobby_banners.h"

#include "core/assets/marketing_assets_manager.h"
#include "core/assets/marketing_manager.h"
#include "core/ui/loader.h"

namespace lobby {
namespace {

constexpr auto Kind = MarketingBannerTypes::lobbybanners;

bool IsReady(const BannerModel& banner) {
  return MarketingAssetsManager::Instance()->IsBundleReady(banner.AssetBundleName, Kind);
}

}  // namespace

REGISTER_COMPONENT(LobbyBanners);

void LobbyBanners::Declare(Declaration& declare) { declare.Field("RoomsContainer", RoomsContainer); }

void LobbyBanners::Start() {
  for (const BannerModel& banner : MarketingManager::Current().LobbyBanners) {
    if (banner.Position == Position) BannersAssets.push_back(banner);
  }
  if (BannersAssets.empty()) return Remove();
  std::ranges::copy_if(BannersAssets, std::back_inserter(LoadingBanners),
                       [](const BannerModel& banner) { return !IsReady(banner); });
  IsLoading = !LoadingBanners.empty();
  PlaceTheBanners();
}

void LobbyBanners::PlaceTheBanners() {
  // Ascending, and stable so that equals keep the manager's order. Each tile goes directly after
  // its room, so a later one pushes an earlier one along: priorities 1 and 2, both after "Room5",
  // end up as Room5, 2, 1.
  std::ranges::stable_sort(BannersAssets, std::less(), &BannerModel::Priority);
  for (BannerModel& banner : BannersAssets) {
    if (IsReady(banner)) {
      CreateBanner(banner, -1);
    } else {
      CreateLoader(banner);
    }
  }
}

// An index of -1 means the place is looked up from AfterRoom; Update passes the index of the
// loader that the banner replaces.
void LobbyBanners::CreateBanner(BannerModel& bannerModel, int index) {
  bannerModel.AssetBundle =
      MarketingAssetsManager::Instance()->LoadFromFileOrCache(bannerModel.AssetBundleName, Kind);
  if (!bannerModel.AssetBundle) return;
  const Ref<Node> banner = bannerModel.AssetBundle.LoadTemplate("prefab").Create(GetNode());
  banner->SetPosition({});
  banner->SetName(bannerModel.AssetBundleName);
  banner->SetActive(true);
  AddToList(banner, bannerModel.AfterRoom, index);
}

void LobbyBanners::CreateLoader(const BannerModel& bannerModel) {
  // Named after the bundle, because that is the name by which Update finds the placeholder again.
  const Ref<Node> loader = Node::Create(bannerModel.AssetBundleName, GetNode());
  loader->SetSize({TileWidth, RoomsContainer->Size().y});
  CreateSmallLoader(loader);
  AddToList(loader, bannerModel.AfterRoom, -1);
}

void LobbyBanners::AddToList(const Ref<Node>& obj, const std::string& after, int index) {
  obj->SetParent(RoomsContainer, Keep::Local);
  if (index == -1) index = PlaceAfter(after);
  obj->SetSiblingIndex(index);
  const Vec2 size = RoomsContainer->Size();
  // Two banners thus make the strip 1000 wider.
  RoomsContainer->SetSize({size.x + TileWidth, size.y});
}

int LobbyBanners::PlaceAfter(const std::string& after) const {
  const std::vector<Ref<Node>> tiles = RoomsContainer->Children();
  const auto named =
      std::ranges::find_if(tiles, [&](const Ref<Node>& tile) { return tile->Name() == after; });
  // An exact name is preferred over one that differs in case, even if the latter comes earlier in
  // the strip. A room at index 4 gives 5.
  if (named != tiles.end()) return (*named)->SiblingIndex() + 1;
  const auto alike = std::ranges::find_if(
      tiles, [&](const Ref<Node>& tile) { return EqualsIgnoringCase(tile->Name(), after); });
  return alike != tiles.end() ? (*alike)->SiblingIndex() + 1 : RoomsContainer->ChildCount();
}

void LobbyBanners::DeleteFromList(const Ref<Node>& obj) {
  platform::Destroy(obj);
  // Moved out of the container as well as destroyed, so that it no longer counts among the
  // siblings when the banner takes over its index.
  obj->SetParent(GetNode(), Keep::Local);
  const Vec2 size = RoomsContainer->Size();
  RoomsContainer->SetSize({size.x - TileWidth, size.y});
}

void LobbyBanners::Update() {
  if (!IsLoading) return;
  const auto arrived = std::ranges::find_if(LoadingBanners, IsReady);
  if (arrived != LoadingBanners.end()) {
    const int id = arrived->Id;
    // The entry in BannersAssets is used, not the copy in LoadingBanners, because CreateBanner
    // stores the loaded bundle in the model and the copy is about to be erased.
    const auto banner = std::ranges::find(BannersAssets, id, &BannerModel::Id);
    const Ref<Node> placeholder = RoomsContainer->Child(arrived->AssetBundleName);
    if (placeholder && banner != BannersAssets.end()) {
      // Read before the loader leaves the container, which would lose it. The removal and the new
      // tile change the width by -500 and +500, so the strip keeps its size.
      const int index = placeholder->SiblingIndex();
      DeleteFromList(placeholder);
      CreateBanner(*banner, index);
    }
    // Done even when no placeholder was found; otherwise the same entry would be found every frame
    // and hold up those behind it.
    std::erase_if(LoadingBanners, [id](const BannerModel& loading) { return loading.Id == id; });
  }
  if (LoadingBanners.empty()) {
    IsLoading = false;
    Remove();
  }
}

}  // namespace lobby
