// A store that charges nothing, and keeps unconfirmed purchases across restarts.
#pragma once

#include <map>

#include "platform/motion/routine.h"
#include "platform/sdk/billing.h"

namespace platform {

// Remembers the products it was initialised with and the purchases not yet confirmed, and answers
// each request from a routine of its own. The pending list is in order of delivery, and is saved
// whenever it changes.
class StandInBilling : public Object, public Billing {
 public:
  StandInBilling();

  void Initialize(const std::vector<Product>& products, BillingListener listener) override;
  bool IsAvailable(const std::string& productId) const override { return products_.contains(productId); }
  void Buy(const std::string& productId, BillingListener listener) override;
  void Confirm(const Purchase& purchase) override;

 private:
  Routine FinishInitializing(BillingListener listener);
  Routine Sell(Product product, BillingListener listener);
  Routine Refuse(std::string productId, std::string reason, BillingListener listener);
  std::optional<Purchase> PendingPurchaseOf(const std::string& productId) const;
  Purchase AddPendingPurchase(const std::string& productId);
  void Save() const;

  std::map<std::string, Product> products_;
  std::vector<Purchase> pending_;
  // The one sale that may be in progress; while it runs, Buy refuses any further available
  // product.
  Running sale_;
};

}  // namespace platform
