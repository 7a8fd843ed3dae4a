/*
 * Start copies the banners meant for this place and notes which bundles are still missing. If at
 * least one is ready, Init builds the carousel at once; otherwise a small loader stands in until
 * Update sees the first arrival and calls Init itself. Later arrivals are added by Update, at most
 * one a frame. ChangeBanner serves both Update's timer and the operation of that name, and its
 * numbers index Banners, the nodes made so far, not BannersAssets.
 */
#include "lobby/marketing/circular_menu.h"

#include "core/assets/marketing_assets_manager.h"
#include "core/assets/marketing_manager.h"
#include "core/log/error_manager.h"
#include "core/ui/loader.h"
#include "platform/ui/layout.h"

namespace lobby {
namespace {

constexpr double PageButtonSize = 64;
// Multiplied by the number of banners in ResetButtons, so the buttons draw closer together as
// pages are added: 2 banners give a spacing of -20, 5 give -50.
constexpr double PageButtonOverlap = -10;

}  // namespace

REGISTER_COMPONENT(CircularMenu);

void CircularMenu::Declare(Declaration& declare) {
  declare.Field("IsLobby", IsLobby);
  declare.Field("IsHideButtons", IsHideButtons);
  declare.Field("Position", Position);
  declare.Field("RoomsList", RoomsList);
  declare.Field("ButtonsContainer", ButtonsContainer);
  declare.Field("ButtonsLayoutGroup", ButtonsLayoutGroup);
  declare.Field("SelectedImage", SelectedImage);
  declare.Field("Buttons", Buttons);
  declare.Operation("ChangeBanner", this, &CircularMenu::ChangeBanner);
}

// Returns copies, so the bundles that CreateBanner stores in the models stay out of the manager's
// own lists.
std::vector<BannerModel> CircularMenu::TakeBanners() const {
  if (!IsLobby) return MarketingManager::Current().DailyBanners;
  std::vector<BannerModel> banners;
  for (const BannerModel& banner : MarketingManager::Current().LobbyBanners) {
    if (banner.Position == Position) banners.push_back(banner);
  }
  return banners;
}

bool CircularMenu::IsReady(const BannerModel& banner) const {
  return MarketingAssetsManager::Instance()->IsBundleReady(
      banner.AssetBundleName,
      IsLobby ? MarketingBannerTypes::lobbybanners : MarketingBannerTypes::dailybanners);
}

void CircularMenu::Start() {
  // The first wait is a random part of the switch time, so carousels that start together do not
  // turn together. If 2 is drawn, the first turn comes after 3 seconds and the next after a full
  // 5.
  RemainingTime = SwitchTime - Random().Real(0, SwitchTime);
  if (ButtonsContainer) ButtonsContainer->SetActive(false);
  BannersAssets = TakeBanners();
  if (BannersAssets.empty()) return DestroyMe();

  std::ranges::copy_if(BannersAssets, std::back_inserter(LoadingBanners),
                       [this](const BannerModel& banner) { return !IsReady(banner); });
  IsLoading = !LoadingBanners.empty();
  // With 3 banners of which 1 is loading, 1 < 3 and the two ready ones show now. With all 3
  // loading there is nothing to show, and the Loader set here also tells Update that Init has yet
  // to run.
  if (LoadingBanners.size() < BannersAssets.size()) {
    Init();
  } else {
    Loader = CreateSmallLoader(GetNode());
  }
}

void CircularMenu::Init() {
  try {
    // Read again rather than reused, because this may run long after Start, once the loader has
    // waited for a bundle.
    BannersAssets = TakeBanners();
    Banners.clear();
    for (BannerModel& banner : BannersAssets) CreateBanner(banner);
  } catch (const std::exception& error) {
    ErrorManager::ClientError(std::string("Circular Init() 1: ") + error.what());
    return platform::Destroy(GetNode());
  }
  try {
    // CreateBanner skips a model without a bundle, so the list can be empty here even though there
    // were models to build from.
    if (Banners.empty()) return DestroyMe();
    Banners.front()->BringToFront();
    Banners.front()->SetActive(true);
    CurrentBanner = 0;
    // A lone banner has nothing to turn to, so updates stop. While others are loading they must go
    // on, since Update is what picks up the arrivals.
    if (Banners.size() == 1 && !IsLoading) SetEnabled(false);
    ResetButtons();
  } catch (const std::exception& error) {
    ErrorManager::ClientError(fmt::format(
        "Circular Init() 2, Position: {0}, Error: {1}, Banners.Count: {2}, bannersAssets.Count: {3}",
        Position, error.what(), Banners.size(), BannersAssets.size()));
    platform::Destroy(GetNode());
  }
}

void CircularMenu::CreateBanner(BannerModel& bannerModel) {
  // Counts the nodes made, not the models tried, so a banner whose bundle is missing uses up none
  // of the five places.
  if (Banners.size() >= MaxNumOfBanners) return;
  const auto kind = IsLobby ? MarketingBannerTypes::lobbybanners : MarketingBannerTypes::dailybanners;
  if (IsReady(bannerModel))
    bannerModel.AssetBundle =
        MarketingAssetsManager::Instance()->LoadFromFileOrCache(bannerModel.AssetBundleName, kind);
  if (!bannerModel.AssetBundle) return;

  const Ref<Node> banner = bannerModel.AssetBundle.LoadTemplate("prefab").Create(GetNode());
  banner->BringToFront();
  banner->SetPosition({});
  banner->SetName(fmt::format("banner{}", Banners.size() + 1));
  // Made hidden: Init shows the first banner and ChangeBanner the others, which keeps one visible
  // at a time.
  banner->SetActive(false);
  Banners.push_back(banner);
}

void CircularMenu::ResetButtons() {
  if (!ButtonsContainer || Banners.size() < 2 || IsHideButtons) return;
  const auto count = static_cast<double>(Banners.size());
  ButtonsContainer->SetActive(true);
  ButtonsContainer->BringToFront();
  // Three banners make the strip 192 wide and 64 high.
  ButtonsLayoutGroup->SetSize({PageButtonSize * count, PageButtonSize});
  if (const Ref<Layout> layout = ButtonsLayoutGroup->Get<Layout>())
    layout->SetSpacing(PageButtonOverlap * count);
  for (size_t i = 0; i < Buttons.size(); ++i) Buttons[i]->SetActive(i < Banners.size());
}

void CircularMenu::Update() {
  if (IsLoading) {
    const auto arrived =
        std::ranges::find_if(LoadingBanners, [this](const BannerModel& banner) { return IsReady(banner); });
    if (arrived != LoadingBanners.end()) {
      // Copied out because erase_if below shifts the elements that `arrived` points into, so the
      // id must not be read through it there.
      const int id = arrived->Id;
      if (Loader) {
        Init();
        platform::Destroy(Loader);
      } else {
        CreateBanner(*arrived);
        ResetButtons();
      }
      std::erase_if(LoadingBanners, [id](const BannerModel& banner) { return banner.Id == id; });
      IsLoading = !LoadingBanners.empty();
    }
  }
  RemainingTime -= FrameTime;
  // The remainder wraps the last page to the first: with 3 banners, (2 + 1) % 3 is 0. The check
  // for an empty list avoids a division by zero while the loader is still up.
  if (RemainingTime < 0 && !Banners.empty())
    ChangeBanner((CurrentBanner + 1) % static_cast<int>(Banners.size()));
}

void CircularMenu::ChangeBanner(int bannerNum) {
  // Restarted before the range check, so a page chosen by hand gets the full five seconds, and
  // even a number out of range puts off the next turn.
  RemainingTime = SwitchTime;
  if (bannerNum < 0 || bannerNum >= static_cast<int>(Banners.size())) return;
  // Hidden first and shown second, so that changing to the current banner, as the timer does when
  // there is just one, leaves it visible.
  Banners[CurrentBanner]->SetActive(false);
  Banners[bannerNum]->SetActive(true);
  Banners[bannerNum]->BringToFront();
  if (ButtonsContainer && bannerNum < static_cast<int>(Buttons.size())) {
    // The banner has just been brought to the front and would cover the page buttons, so they
    // follow it.
    ButtonsContainer->BringToFront();
    SelectedImage->SetParent(Buttons[bannerNum], Keep::Local);
    SelectedImage->SetPosition({});
  }
  CurrentBanner = bannerNum;
}

void CircularMenu::DestroyMe() {
  // Narrows the strip by one banner's width, so that no gap is left where this carousel stood.
  if (RoomsList) RoomsList->SetSize({RoomsList->Size().x - TileWidth, RoomsList->Size().y});
  platform::Destroy(GetNode());
}

}  // namespace lobby
