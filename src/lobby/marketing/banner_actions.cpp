/*
 * Publishes the operations that a banner's art can call by name. Most go straight on to
 * MarketingActions, which the in-app popups use too. The custom popup and the personal offer are
 * handled here instead, the first by moving a node of the banner's own art and the second through
 * PersonalOffersManager.
 */
#include "lobby/marketing/banner_actions.h"

#include "core/log/error_manager.h"
#include "lobby/marketing/marketing_actions.h"
#include "lobby/marketing/personal_offers_manager.h"

namespace lobby {

REGISTER_COMPONENT(BannerActions);

void BannerActions::Declare(Declaration& declare) {
  declare.Field("CustomPopup", CustomPopup);
  declare.Operation("FacebookConnect", this, &BannerActions::FacebookConnect);
  declare.Operation("OpenStore", this, &BannerActions::OpenStore);
  declare.Operation("PurchaseProduct", this, &BannerActions::PurchaseProduct);
  declare.Operation("OpenRoomInfoPopup", this, &BannerActions::OpenRoomInfoPopup);
  declare.Operation("OpenUrl", this, &BannerActions::OpenUrl);
  declare.Operation("OpenCustomPopup", this, &BannerActions::OpenCustomPopup);
  declare.Operation("ShowBlastPersonalOffer", this, &BannerActions::ShowBlastPersonalOffer);
}

void BannerActions::FacebookConnect() { MarketingActions::FacebookConnect(); }
void BannerActions::OpenStore() { MarketingActions::OpenStore(); }
void BannerActions::PurchaseProduct(std::string productId) { MarketingActions::PurchaseProduct(productId); }
void BannerActions::OpenRoomInfoPopup(int roomNumber) { MarketingActions::OpenRoomInfoPopup(roomNumber); }
void BannerActions::OpenUrl(std::string url) { MarketingActions::OpenUrl(url); }

void BannerActions::OpenCustomPopup() {
  ErrorManager::ClientLog("InApp OpenCustomPopup");
  // Over the lobby rather than inside the banner, which a carousel may hide while it is open.
  if (const Ref<Node> popups = Find("AdditionalObjects")) CustomPopup->SetParent(popups, Keep::World);
  // Reached with or without "AdditionalObjects": if that node is not found, the popup opens under
  // the parent it already has.
  CustomPopup->SetActive(true);
  // Set in world space and after the change of parent, so the popup lands on the world origin
  // whichever parent it has ended up with.
  CustomPopup->SetWorldPosition({});
  CustomPopup->BringToFront();
}

void BannerActions::ShowBlastPersonalOffer(std::string origin) {
  ErrorManager::ClientLog("ShowBlatPersonalOffer", origin);
  PersonalOffersManager::Show(origin, PersonalOfferType::Blast);
}

}  // namespace lobby
