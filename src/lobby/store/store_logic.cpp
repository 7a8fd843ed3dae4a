/*
 * Opens the chip store, fills its packages from the server's reply and hands clicks to the
 * purchaser on the same node. StoreOpen only sends the request and sets the title;
 * StoreDataCallback shows the store, fills it and starts its animation. StoreClose can come in the
 * middle of that animation, so it stops the routines and puts the overlay back before it hides the
 * store.
 */
#include "lobby/store/store_logic.h"

#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/session/lobby_services.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "lobby/store/purchaser.h"
#include "platform/base/strings.h"
#include "platform/ui/button.h"

namespace lobby {
namespace {

using PlayerPrefsNames::OpenSpecificProduct;
using PlayerPrefsNames::ProcessingUserPurchase;

// A body of "null" is valid JSON but holds no packages, so it counts as a failure as well.
bool IsFailedReply(const std::string& status, const std::string& text) {
  return !status.empty() || text.empty() || text == "null";
}

}  // namespace

std::string StoreTitle(int level) { return fmt::format("CHIP STORE LEVEL <size=125>{}</size>", level); }

std::string StoreTierLine(const std::string& tierName, float coinsMultiplier) {
  // Tier "Gold" with 1.5 becomes "GOLD x <size=60>1.5</size>".
  return fmt::format("{0} x <size=60>{1}</size>", ToUpper(tierName), coinsMultiplier);
}

void BindBuyButton(const Ref<Node>& button, const std::string& component, const std::string& operation,
                   const std::string& productId, const Ref<Node>& target) {
  Actions& actions = button->Get<Button>()->Bound;
  // The packages are bound again at each opening. Without the clearing, one click would run the
  // calls of earlier openings too.
  actions.calls.clear();
  if (!productId.empty()) actions.calls.push_back({component, operation, productId, target});
}

REGISTER_COMPONENT(StoreLogic);

void StoreLogic::Declare(Declaration& declare) {
  declare.Field("Store", Store);
  declare.Field("TB_Title", TB_Title);
  declare.Field("TB_Tier", TB_Tier);
  declare.Operation("StoreOpen", this, &StoreLogic::StoreOpen);
  declare.Operation("StoreButtonClick", this, &StoreLogic::StoreButtonClick);
  declare.Operation("StoreClose", this, static_cast<void (StoreLogic::*)()>(&StoreLogic::StoreClose));
}

void StoreLogic::Start() {
  Purchaser = Get<lobby::Purchaser>();
  // The purchaser sends this as the source of a purchase without an offer, and looks at it to
  // choose between the chips and boosts popups.
  Purchaser->StoreType = "LobbyStore";
  ErrorManager::ClientLog("Store Created");
}

void StoreLogic::StoreOpen() {
  // A finished purchase leaves the store's node hidden.
  GetNode()->SetActive(true);
  HttpRequestHelper::GetStoreData({this, &StoreLogic::StoreDataCallback});
  TB_Title->SetText(StoreTitle(PlayerStats::Current().Level));
  const TierConfig& tier = PlayerStats::Current().Tier;
  TB_Tier->SetText(StoreTierLine(tier.Name, tier.CoinsPurchaseMultiplier));
}

void StoreLogic::StoreDataCallback(const std::string& status, const std::string& text) {
  if (IsFailedReply(status, text)) {
    // Nothing to show, but the lobby is not to stay covered.
    ErrorManager::ClientLog("Store data failed", fmt::format("status: {}, text: {}", status, text));
    Destroy(Find("Loader(Clone)"));
    return;
  }
  try {
    Destroy(Find("Loader(Clone)"));
    Store->SetActive(true);
    FillPackages(Json::Parse(text)["val"]);
    EventManager::TriggerEvent(eventNames::PopupOpen);
    ErrorManager::ClientLog("Store Opened");
    Run(Appear());

    if (Preferences::Has(OpenSpecificProduct)) {
      // The preference may hold more after a comma; "chips5,12" gives chips5. It is removed before
      // the purchase starts, so the next opening does not buy again.
      const std::string product = Split(Preferences::GetString(OpenSpecificProduct), ",").at(0);
      Preferences::Remove(OpenSpecificProduct);
      Run(BuySoon(product));
    }
  } catch (const std::exception& error) {
    EventManager::TriggerEvent(
        eventNames::ErrUnknown,
        {fmt::format("Exception in StoreDataCallback. Message: {}. Text: {}", error.what(), text), ""});
    // A throw from FillPackages can leave some panels filled and others not, so the store is
    // hidden again.
    Store->SetActive(false);
  }
}

void StoreLogic::FillPackages(const Json& packages) {
  // Checked before the first panel is touched; StoreDataCallback catches the throw. Packages
  // beyond the sixth are ignored.
  if (packages.Size() < Packages) throw std::runtime_error("Too few packages");
  for (int i = 1; i <= Packages; ++i) {
    // Panels count from 1 and the reply from 0: "Package1" shows the item at 0.
    const Json& item = packages.At(i - 1);
    const Ref<Node> panel = Store->Child(fmt::format("Package{}", i));
    panel->Child<Text>("Chips")->SetText(MyLogger::FormatNumBalance(item["coins"].AsDouble()));
    panel->Child<Text>("VipPoints")
        ->SetText(fmt::format("+<size=60>{0}</size> VIP", item["vipPoints"].AsInt()));
    panel->Child<Text>("BuyButton/Price")->SetText(fmt::format("${}", item["price"].AsDouble()));
    if (item.Has("blastExtraTurns") && RunState<BlastService>().IsBlastPromotionActive()) {
      panel->Child("Ticket")->SetActive(true);
      panel->Child<Text>("Ticket/Text")->SetText(fmt::format("+{}", item["blastExtraTurns"].AsInt()));
    }
    // The two names must match the component and the operation that Declare gives.
    BindBuyButton(panel->Child("BuyButton"), "StoreLogic", "StoreButtonClick", item.StringOr("googleId"),
                  GetNode());
  }
}

// The overlay stays still behind the growing store, and then goes back inside it.
Routine StoreLogic::Appear() {
  // Looked up once, while it is still a child of the store, and kept because the animation moves
  // it elsewhere.
  if (!Overlay) Overlay = Store->Child<Image>("Overlay");
  Overlay->SetColor({0, 0, 0, 0});
  Overlay->GetNode()->SetParent(GetNode()->Parent(), Keep::Local);
  Overlay->GetNode()->SetSiblingIndex(GetNode()->SiblingIndex());
  Overlay->GetNode()->SetScale(1);
  Overlay->GetNode()->SetSortingLayer(GetNode()->SortingLayer());
  Store->SetScale(0);
  Store->ScaleTo(1, 0.5);
  // The fade takes 0.75 and the scaling 0.5, so the store has its full size when the overlay goes
  // back inside. Any earlier, the overlay would grow with it.
  co_await Overlay->FadeTo(0.9, 0.75);
  TakeOverlayBack();
}

void StoreLogic::TakeOverlayBack() {
  // Both Appear and StoreClose call this, so a second call finds the overlay in place and does
  // nothing.
  if (!Overlay || Overlay->GetNode()->Parent() == Store) return;
  Overlay->GetNode()->SetParent(Store, Keep::Local);
  Overlay->GetNode()->SetSiblingIndex(0);
}

// Takes the product by value, because the routine goes on after the caller's string is gone.
Routine StoreLogic::BuySoon(std::string productId) {
  co_await Seconds(1);
  StoreButtonClick(productId);
}

void StoreLogic::StoreButtonClick(const std::string& productId) { Purchaser->BuyPackage(productId); }

void StoreLogic::StoreClose(PersonalOfferType type) {
  Preferences::Remove(ProcessingUserPurchase);
  ErrorManager::ClientLog("Store Closed");
  EventManager::TriggerEvent(eventNames::PopupClosed);
  // Stopped first, so that Appear cannot go on with a closed store and a waiting BuySoon does not
  // buy. Appear then no longer returns the overlay, so the next line does, and the overlay is
  // hidden along with the store.
  StopRoutines();
  TakeOverlayBack();
  Store->SetScale(0);
  Store->SetActive(false);
  if (type == PersonalOfferType::Regular) {
    RunState<PersonalOffersService>().ShowRegularOffer("Store");
  } else {
    RunState<PersonalOffersService>().ShowBlastOffer("Store");
  }
}

}  // namespace lobby
