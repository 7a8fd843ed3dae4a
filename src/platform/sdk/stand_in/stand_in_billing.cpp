/*
 * Sells products through a sheet that the player accepts or declines, and answers through the
 * caller's listener. Each answer comes from a routine that first waits a frame, so that no
 * callback runs inside the call that asked for it. An accepted purchase joins the pending list,
 * which is saved at once, and leaves it only through Confirm.
 */
#include "platform/sdk/stand_in/stand_in_billing.h"

#include <algorithm>

#include "platform/io/secrets.h"
#include "platform/sdk/stand_in/sdk_sheet.h"
#include "platform/sdk/stand_in/sdk_storage.h"
#include "platform/sdk/stand_in_proofs.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

constexpr std::string_view StateName = "purchases";

Purchase PurchaseOf(const std::string& productId, const std::string& transactionId) {
  // The receipt is made from the two identifiers, which is why Save writes only those and loading
  // can build the purchase again.
  return {productId, transactionId, MakeReceipt(productId, transactionId)};
}

Ref<SdkSheet> OpenSheetFor(const Product& product) {
  const Ref<SdkSheet> sheet = SdkSheet::Open("PurchaseSheet");
  sheet->Title->SetText(product.title.empty() ? product.id : product.title);
  sheet->Detail->SetText(product.price);
  return sheet;
}

}  // namespace

StandInBilling::StandInBilling() {
  LoadSdkState(StateName, [this](const Json& state) {
    for (const Json& item : state["pending"].Items()) {
      pending_.push_back(PurchaseOf(item["productId"].AsString(), item["transactionId"].AsString()));
    }
  });
}

void StandInBilling::Initialize(const std::vector<Product>& products, BillingListener listener) {
  // A later call adds to the products or replaces those with the same identifier; it removes none.
  for (const Product& product : products) products_[product.id] = product;
  RunFor(this, FinishInitializing(std::move(listener)));
}

Routine StandInBilling::FinishInitializing(BillingListener listener) {
  co_await NextFrame();
  listener.initialized();
  // With a sale running nothing is delivered here, since Sell may be about to deliver the same
  // pending purchase.
  if (pending_.empty() || sale_.IsRunning()) co_return;

  // They take turns, so one that can never be confirmed does not hold up the rest.
  const Purchase purchase = pending_.front();
  // With A, B and C pending, A is delivered and B, C, A is saved, so the next initialisation, even
  // after a restart, delivers B. The copy above is taken first because the front changes here.
  std::rotate(pending_.begin(), pending_.begin() + 1, pending_.end());
  Save();
  listener.purchased(purchase);
}

void StandInBilling::Buy(const std::string& productId, BillingListener listener) {
  if (!IsAvailable(productId)) {
    RunFor(this, Refuse(productId, "ProductUnavailable", std::move(listener)));
  } else if (sale_.IsRunning()) {
    RunFor(this, Refuse(productId, "PurchaseInProgress", std::move(listener)));
  } else {
    sale_ = RunFor(this, Sell(products_.at(productId), std::move(listener)));
  }
}

// What is paid for but unconfirmed is delivered again, not sold twice.
Routine StandInBilling::Sell(Product product, BillingListener listener) {
  co_await NextFrame();
  std::optional<Purchase> purchase = PendingPurchaseOf(product.id);
  if (!purchase) {
    const bool isAccepted = co_await AnswerTo(OpenSheetFor(product));
    if (isAccepted) purchase = AddPendingPurchase(product.id);
  }

  // This routine is still running while the listener is called. Unless the sale is cleared first,
  // a Buy made from inside the callback would be refused as PurchaseInProgress.
  sale_ = {};
  if (purchase) {
    listener.purchased(*purchase);
  } else {
    listener.purchaseFailed({.productId = product.id}, "UserCancelled");
  }
}

Routine StandInBilling::Refuse(std::string productId, std::string reason, BillingListener listener) {
  co_await NextFrame();
  listener.purchaseFailed({.productId = productId}, reason);
}

void StandInBilling::Confirm(const Purchase& purchase) {
  // The identifier is copied because the argument may refer to an element of the very list that is
  // being erased from.
  std::erase_if(pending_,
                [id = purchase.transactionId](const Purchase& other) { return other.transactionId == id; });
  Save();
}

std::optional<Purchase> StandInBilling::PendingPurchaseOf(const std::string& productId) const {
  const auto found = std::ranges::find(pending_, productId, &Purchase::productId);
  return found == pending_.end() ? std::nullopt : std::optional(*found);
}

// The identifier is not drawn from the seed: a second run with the same seed would repeat it.
Purchase StandInBilling::AddPendingPurchase(const std::string& productId) {
  // Saved before the caller hears of it, so a run that ends in between still finds the purchase
  // pending.
  pending_.push_back(PurchaseOf(productId, SecureRandomId()));
  Save();
  return pending_.back();
}

void StandInBilling::Save() const {
  Json pending = Json::Array();
  for (const Purchase& purchase : pending_) {
    pending.Add(Json::Object({{"productId", purchase.productId}, {"transactionId", purchase.transactionId}}));
  }
  SaveSdkState(StateName, Json::Object({{"pending", pending}}));
}

}  // namespace platform
