// The seam to the store that sells consumable products: `RunState<Billing>()`.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/callback.h"

namespace platform {

struct Product {
  std::string id;
  // For the purchase sheet, such as "250,000 chips" and "$4.99"; either may be left empty.
  std::string title;
  std::string price;
};

struct Purchase {
  std::string productId;
  // Both empty for a purchase that failed.
  std::string transactionId;
  std::string receipt;
};

// Failures come with the name of their reason, such as "UserCancelled".
struct BillingListener {
  Callback<> initialized;
  Callback<const std::string&> initializeFailed;
  Callback<const Purchase&> purchased;
  Callback<const Purchase&, const std::string&> purchaseFailed;
};

// Callbacks come in a later step, never from inside the call. A purchase is pending until it is confirmed,
// across restarts too, and until then each initialisation delivers one of the pending ones again.
class Billing {
 public:
  virtual ~Billing() = default;

  // Answers with `initialized` or `initializeFailed`.
  virtual void Initialize(const std::vector<Product>& products, BillingListener listener) = 0;
  virtual bool IsAvailable(const std::string& productId) const = 0;
  // Answers with `purchased` or `purchaseFailed`.
  virtual void Buy(const std::string& productId, BillingListener listener) = 0;
  virtual void Confirm(const Purchase& purchase) = 0;
};

}  // namespace platform
