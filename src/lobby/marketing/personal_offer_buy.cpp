// The popup's side of a purchase: the purchaser buys, and tells the popup how it went on the event bus.
#include "core/events/event_manager.h"
#include "core/ui/loader.h"
#include "lobby/marketing/personal_offer_popup.h"
#include "lobby/store/purchaser.h"

namespace lobby {

void PersonalOfferPopup::Buy() {
  const Ref<lobby::Purchaser> purchaser = Purchaser->Get<lobby::Purchaser>();
  if (Purchaser->IsActive()) {
    purchaser->BuyPackage(data.ProductId, Id);
  } else {
    purchaser->RetryToPurchaseProduct = data.ProductId;
    purchaser->PersonalOfferId = Id;
    Loader = CreateLoader(GetNode()->Parent());
    Loader->SetPosition({0, 0});
    Purchaser->SetActive(true);
    IsPurchaserActive = true;
  }
  EventManager::StartListening(eventNames::PopupClosed, Callback<>{this, &PersonalOfferPopup::UserPurchased});
  EventManager::StartListening(eventNames::Err500,
                               Callback<const EventPayload&>{this, &PersonalOfferPopup::CanceledWithPayload});
  Post("Click");
}

}  // namespace lobby
