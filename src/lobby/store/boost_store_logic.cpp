/*
 * Opens, fills and closes the store of boost packages. StoreOpen only asks the server; the store
 * appears when BoostStoreDataCallback has filled every panel from the reply, and Appear then
 * animates it. A buy button passes its product id to the purchaser. Closing by the player runs
 * Disappear, while PurchaseFinished hides everything at once. A cloned counter is made at most
 * once, shown and hidden with the store, and kept up to date by an event.
 */
#include "lobby/store/boost_store_logic.h"

#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "lobby/store/purchaser.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lobby {

REGISTER_COMPONENT(BoostStoreLogic);

void BoostStoreLogic::Declare(Declaration& declare) {
  declare.Field("BoostStore", BoostStore);
  declare.Field("Purchaser", Purchaser);
  declare.Field("Overlay", Overlay);
  declare.Field("Container", Container);
  declare.Operation("StoreOpen", this, &BoostStoreLogic::StoreOpen);
  declare.Operation("BoostStoreButtonClick", this, &BoostStoreLogic::BoostStoreButtonClick);
  // StoreClose is overloaded, so the cast picks the version without arguments.
  declare.Operation("StoreClose", this,
                    static_cast<void (BoostStoreLogic::*)()>(&BoostStoreLogic::StoreClose));
}

// Leaves the store ready but unseen, with its container shrunk to nothing and its dimming
// transparent, until data arrives.
void BoostStoreLogic::Start() {
  ErrorManager::ClientLog("Boost Store Created");
  Purchaser->StoreType = "BoostStore";
  Container->SetScale(0);
  Overlay->SetColor({0, 0, 0, 0});
  Overlay->GetNode()->SetScale(1);
}

void BoostStoreLogic::StoreOpen() {
  // A finished purchase leaves the store's node hidden.
  GetNode()->SetActive(true);
  HttpRequestHelper::GetBoostStoreData({this, &BoostStoreLogic::BoostStoreDataCallback});
  // The clone outlives a closing, so reopening neither copies the counter again nor adds a second
  // listener.
  if (!MockBoostBar) CreateMockBoostBar();
}

// Over the store, where the lobby's counter is, and following every change of the count.
void BoostStoreLogic::CreateMockBoostBar() {
  const Ref<Node> boostBar = Find("BoostBar");
  if (!boostBar) return;
  MockBoostBar = boostBar->Clone(GetNode());
  MockBoostBar->SetName("MockBoostBar");
  // Only a picture of the counter: no tap reaches anything through it.
  if (const Ref<Image> image = MockBoostBar->Child<Image>("GetBoostsButton")) image->SetTouchTarget(false);
  for (const Ref<Button>& button : MockBoostBar->GetAllBelow<Button>()) button->SetInteractable(false);
  // The clone moves out of the store's node to become its sibling, so the store's own scaling and
  // hiding do not reach it; other methods must switch it separately. Its world position is set
  // after the move, to match the lobby's counter under the new parent.
  MockBoostBar->SetParent(GetNode()->Parent());
  MockBoostBar->SetSortingLayer(GetNode()->SortingLayer());
  MockBoostBar->BringToFront();
  MockBoostBar->SetWorldPosition(boostBar->WorldPosition());
  // Stays hidden until the reply has been read, since the store itself is not visible before then.
  MockBoostBar->SetActive(false);
  EventManager::StartListening(eventNames::BingoBoostsCountChanged,
                               Callback<>{this, &BoostStoreLogic::BingoBoostsCountChanged});
  // The event reports only later changes, so the present count is written once by hand.
  BingoBoostsCountChanged();
}

void BoostStoreLogic::BoostStoreDataCallback(const std::string& status, const std::string& text) {
  if (!status.empty() || text.empty() || text == "null") {
    // Nothing to show, but the lobby is not to stay covered.
    ErrorManager::ClientLog("Boost store data failed", fmt::format("status: {}, text: {}", status, text));
    Destroy(Find("Loader(Clone)"));
    return;
  }
  try {
    Destroy(Find("Loader(Clone)"));
    BoostStore->SetActive(true);
    // Start runs once, but the store opens many times: after a finished purchase the container is
    // still at full size, and Appear needs it at zero to grow.
    Container->SetScale(0);
    Overlay->SetColor({0, 0, 0, 0});
    Overlay->GetNode()->SetScale(1);
    // Taken by value because the parsed document is a temporary that ends with this statement.
    const Json packages = Json::Parse(text)["val"];
    // Checked before any panel is filled. Packages beyond the third are ignored.
    if (packages.Size() < Packages) throw std::runtime_error("Too few packages");
    for (int i = 1; i <= Packages; ++i) {
      // Panels count from 1 and the reply's items from 0, so Package1 shows item 0.
      const Json& item = packages.At(i - 1);
      const Ref<Node> panel = Container->Child(fmt::format("Package{}", i));
      panel->Child<Text>("BoostCount")
          ->SetText("x" + MyLogger::FormatNumBalance(item["bingoBoosts"].AsDouble()));
      panel->Child<Text>("BuyButton/Price")->SetText(fmt::format("${}", item["price"].AsDouble()));
      BindBuyButton(panel->Child("BuyButton"), "BoostStoreLogic", "BoostStoreButtonClick",
                    item.StringOr("googleId"), GetNode());
    }
    // Announced only after all panels are filled; a reply that fails earlier goes to the handler
    // below, which reports it and hides the store.
    EventManager::TriggerEvent(eventNames::PopupOpen);
    ErrorManager::ClientLog("Boost Store Opened");
    if (MockBoostBar) {
      MockBoostBar->SetActive(true);
      MockBoostBar->BringToFront();
    }
    Run(Appear());
  } catch (const std::exception& error) {
    EventManager::TriggerEvent(
        eventNames::ErrUnknown,
        {fmt::format("Exception in Boost StoreDataCallback. Message: {}. Text: {}", error.what(), text), ""});
    BoostStore->SetActive(false);
  }
}

// The dimming finishes before the container starts to grow.
Routine BoostStoreLogic::Appear() {
  co_await Overlay->FadeTo(0.8, 0.35);
  Container->ScaleTo(1, 0.5);
}

void BoostStoreLogic::BoostStoreButtonClick(const std::string& productId) {
  Purchaser->BuyPackage(productId);
}

void BoostStoreLogic::BingoBoostsCountChanged() {
  // There is no counter to update if the lobby had no BoostBar when the store opened.
  if (!MockBoostBar) return;
  if (const Ref<Text> count = MockBoostBar->Child<Text>("TB_Boosts")) {
    count->SetText(std::to_string(PlayerStats::BingoBoosts()));
  }
}

void BoostStoreLogic::StoreClose(PersonalOfferType) {
  Preferences::Remove(PlayerPrefsNames::ProcessingUserPurchase);
  ErrorManager::ClientLog("Boost Store Closed");
  EventManager::TriggerEvent(eventNames::PopupClosed);
  // Stops an Appear still waiting for its fade, which would otherwise enlarge the container again
  // while the store closes.
  StopRoutines();
  Run(Disappear());
}

// Shrinking and fading start together and take equally long, so waiting for the fade covers both
// before the store is hidden.
Routine BoostStoreLogic::Disappear() {
  Container->ScaleTo(0, 0.25);
  co_await Overlay->FadeTo(0, 0.25);
  BoostStore->SetActive(false);
  if (MockBoostBar) MockBoostBar->SetActive(false);
}

void BoostStoreLogic::PurchaseFinished() {
  // Ends a running animation so that it does not go on with a hidden store. Unlike StoreClose,
  // this sends no PopupClosed event and leaves the purchase preference alone.
  StopRoutines();
  BoostStore->SetActive(false);
  if (MockBoostBar) MockBoostBar->SetActive(false);
}

}  // namespace lobby
