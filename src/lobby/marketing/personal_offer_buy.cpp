// The popup's side of a purchase: the purchaser buys, and tells the popup how it went on the event bus.
#include "core/events/event_manager.h"
#include "lobby/marketing/personal_offer_popup.h"
#include "lobby/store/purchaser.h"

namespace lobby {

void PersonalOfferPopup::Buy() {
  const Ref<lobby::Purchaser> purchaser = Purchaser->Get<lobby::Purchaser>();
  // A second tap would listen twice, and track a second click, for one purchase.
  if (IsPurchaserActive && purchaser->IsBusy()) return;
  if (Purchaser->IsActive()) {
    purchaser->BuyPackage(data.ProductId, Id);
  } else {
    purchaser->RetryToPurchaseProduct = data.ProductId;
    purchaser->PersonalOfferId = Id;
    // The purchaser puts its own loader up until billing answers.
    Purchaser->SetActive(true);
    IsPurchaserActive = true;
  }
  EventManager::StartListening(eventNames::PopupClosed, Callback<>{this, &PersonalOfferPopup::UserPurchased});
  EventManager::StartListening(eventNames::Err500,
                               Callback<const EventPayload&>{this, &PersonalOfferPopup::CanceledWithPayload});
  Post("Click");
}

}  // namespace lobby
