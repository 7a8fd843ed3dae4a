/*
 * Lives as long as one popup is on screen. Start records the showing and fills in the text, the
 * button operations pass to MarketingActions, and Close takes the item off the shared queue and
 * hands the turn back to the manager. InAppId links the popup to its queue entry and to its stored
 * showing time.
 */
#include "lobby/marketing/in_app_popup.h"

#include "core/assets/marketing_assets_manager.h"
#include "core/log/error_manager.h"
#include "lobby/marketing/in_app_manager.h"
#include "lobby/marketing/marketing_actions.h"

namespace lobby {
namespace {

constexpr double OutSeconds = 0.25;

}  // namespace

REGISTER_COMPONENT(InAppPopup);

void InAppPopup::Declare(Declaration& declare) {
  declare.Field("CustomTextObject", CustomTextObject);
  declare.Operation("Close", this, &InAppPopup::Close);
  declare.Operation("FacebookConnect", this, &InAppPopup::FacebookConnect);
  declare.Operation("OpenStore", this, &InAppPopup::OpenStore);
  declare.Operation("PurchaseProduct", this, &InAppPopup::PurchaseProduct);
  declare.Operation("OpenRoomInfoPopup", this, &InAppPopup::OpenRoomInfoPopup);
  declare.Operation("OpenUrl", this, &InAppPopup::OpenUrl);
  declare.Operation("OpenFriendsPopup", this, &InAppPopup::OpenFriendsPopup);
}

void InAppPopup::Start() {
  ErrorManager::ClientLog(fmt::format("InApp Shown: {}", InAppId));
  // Stored on opening rather than on closing, so a popup counts as shown even if the game ends
  // while it is up.
  Preferences::SetDateTime(InAppShownKey(InAppId), LocalNow());
  if (CustomTextObject) CustomTextObject->SetText(ReplaceAll(CustomText, "_NEWLINE_", "\n"));
}

void InAppPopup::Close(bool isShowNextInApp) {
  // The node outlives this call by the quarter second of its shrinking, and a second Close in that
  // time would move the queue on twice.
  if (isClosing_) return;
  isClosing_ = true;
  // Must come before ShowNextInApp, which may put up the next popup at once and enable this same
  // overlay for it.
  if (const Ref<Image> overlay = Find<Image>("InAppsContainer/Overlay")) overlay->SetEnabled(false);

  auto& inApps = InAppManager::Shared().InApps;
  // Taken out before the next one is asked for, or the manager would find this item first and show
  // it again. The item may already be gone if the queue was emptied meanwhile.
  if (const auto item = std::ranges::find(inApps, InAppId, &InAppModel::Id); item != inApps.end()) {
    MarketingAssetsManager::Instance()->Unload(item->AssetBundleName, MarketingBannerTypes::inapps);
    item->AssetBundle = {};
    inApps.erase(item);
  }
  const Ref<InAppManager> manager = InAppManager::Current();
  // Without a lobby manager there is nobody to show another popup, so the queue is ended even when
  // the next one was asked for.
  if (isShowNextInApp && manager) {
    manager->ShowNextInApp(0);
  } else {
    InAppManager::UnloadAllBundles();
  }
  ErrorManager::ClientLog(fmt::format("InApp Close: {}", InAppId));

  // The buttons must not react while the popup shrinks away, since its turn has already passed on.
  GetNode()->SetTakesTouches(false);
  GetNode()->ScaleTo(0, OutSeconds).OnComplete({this, [this] { Destroy(GetNode()); }});
}

void InAppPopup::FacebookConnect() { MarketingActions::FacebookConnect(); }
void InAppPopup::OpenStore() { MarketingActions::OpenStore(); }
void InAppPopup::PurchaseProduct(std::string productId) { MarketingActions::PurchaseProduct(productId); }
void InAppPopup::OpenRoomInfoPopup(int roomNumber) { MarketingActions::OpenRoomInfoPopup(roomNumber); }
void InAppPopup::OpenUrl(std::string url) { MarketingActions::OpenUrl(url); }
void InAppPopup::OpenFriendsPopup() { MarketingActions::OpenFriendsPopup(); }

}  // namespace lobby
