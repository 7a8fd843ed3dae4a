/*
 * Holds the choice of which personal offer is shown and puts its popup on the stage. Downloading
 * fills the shared list; Show then walks it in order and opens the first offer of the wanted type
 * that fits the scene, is due and has its art ready. The popup it creates receives a copy of the
 * offer through Init and manages its own countdown from there.
 */
#include "lobby/marketing/personal_offers_manager.h"

#include "core/assets/marketing_assets_manager.h"
#include "lobby/marketing/personal_offer_popup.h"

namespace lobby {
namespace {

constexpr auto Kind = MarketingBannerTypes::personaloffers;

Ref<Node> PopupParent() {
  if (const Ref<Node> objects = Find("AdditionalObjects")) return objects;
  return Find("Canvas");
}

// Loads the bundle at first need and keeps the handle in the listed offer; the result is empty
// while the art is not ready.
Bundle OpenBundle(PersonalOfferModel& offer) {
  if (!offer.AssetBundle && MarketingAssetsManager::Instance()->IsBundleReady(offer.AssetBundleName, Kind))
    offer.AssetBundle = MarketingAssetsManager::Instance()->LoadFromFileOrCache(offer.AssetBundleName, Kind);
  return offer.AssetBundle;
}

}  // namespace

void PersonalOffersManager::StartDownloadingPersonalOffers(const Json& array) {
  auto& offers = PersonalOffersList();
  offers.clear();
  for (const Json& item : array.Items()) offers.push_back(BuildModel(item));
  MarketingAssetsManager::Instance()->DownloadBanners(offers, Kind);
}

PersonalOfferModel PersonalOffersManager::BuildModel(const Json& jsn) {
  return PersonalOfferModel::BuildModel(jsn, LocalNow());
}

void PersonalOffersManager::Show(std::string_view origin, PersonalOfferType type) {
  // The type check keeps a failed Blast request from being tried twice.
  if (!ShowByType(origin, type) && type != PersonalOfferType::Blast)
    ShowByType(origin, PersonalOfferType::Blast);
}

bool PersonalOffersManager::ShowByType(std::string_view origin, PersonalOfferType type) {
  auto& offers = PersonalOffersList();
  if (offers.empty()) return false;
  const DateTime now = LocalNow();
  // Read once, so every offer in this pass is judged by the same gate and the same time.
  const bool isGateOpen = IsGlobalGateOpen(now);
  const std::string& scene = Stage::SceneName();
  const Ref<Node> parent = PopupParent();
  if (!parent) return false;

  for (PersonalOfferModel& offer : offers) {
    // Type and place are tested before IsOfferDue because that call may wind up an offer's cycle,
    // which must not happen to one that could not appear here.
    if (offer.Type != type || !offer.IsCurrentLocationValid(scene)) continue;
    if (!IsOfferDue(offer, isGateOpen, now)) continue;
    // Asked for again while it is open, as when a store closes over it: it comes to the front, once.
    if (const Ref<Node> open = parent->Child(offer.AssetBundleName); open && open->TakesTouches()) {
      open->BringToFront();
      return true;
    }
    const Bundle bundle = OpenBundle(offer);
    // Art that is not ready passes the turn to the next offer in the list.
    if (!bundle) continue;

    const Ref<Node> popup = bundle.LoadTemplate("Prefab").Create(parent);
    popup->SetPosition({});
    const Ref<PersonalOfferPopup> script = popup->Get<PersonalOfferPopup>();
    if (!script)
      throw std::runtime_error("Offer art without its PersonalOfferPopup: " + offer.AssetBundleName);
    script->Init(offer, std::string(origin));
    // The name is how a later call finds this popup under the parent.
    popup->SetName(offer.AssetBundleName);
    popup->BringToFront();
    return true;
  }
  return false;
}

// Looks at the list alone: cooldown, scene and downloaded art play no part in the answer.
bool PersonalOffersManager::IsBlastPersonalOfferReady() {
  return std::ranges::any_of(PersonalOffersList(), [](const PersonalOfferModel& offer) {
    return offer.Type == PersonalOfferType::Blast;
  });
}

}  // namespace lobby
