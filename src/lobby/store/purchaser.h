// Sees a real-money purchase through: billing, the game server, the result popups and the player's state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/net/reply_models.h"
#include "lobby/prelude.h"
#include "platform/sdk/billing.h"

namespace lobby {

class StorePopups;

// A purchase is confirmed to billing only once the server's answer has been read. Until then billing
// delivers it again, to whichever purchaser starts next, and the server credits it once.
//
// Every failure raises Err500 with a payload. When the player closes the completed popup, this node hides
// itself, and PopupClosed is raised.
class Purchaser : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void OnDestroy() override;

  // Does nothing while another purchase is under way or its result is showing.
  void BuyPackage(const std::string& productId, int personalOfferId = 0);
  bool IsBusy() const;

  // For the result popups' controls.
  void FinishedPurchase();
  void CloseFailPopup();

  // Sent as the source of a purchase that no personal offer sells.
  std::string StoreType;
  // Set these two and activate the node to buy as soon as billing is ready. A loader that is up by then is
  // taken down when billing answers.
  std::string RetryToPurchaseProduct;
  int PersonalOfferId = 0;

 private:
  void InitializePurchasing();
  BillingListener Listener();
  void OnInitialized();
  void OnInitializeFailed(const std::string& error);

  void Buy(const std::string& productId);
  void BuyProductID(const std::string& productId);
  void OnPurchaseFailed(const Purchase& product, const std::string& failureReason);
  void ProcessPurchase(const Purchase& purchase);
  void RejectUnrecognized(const Purchase& purchase);
  void AdoptRedelivered(const std::string& productId);

  void ProcessPurchaseCallBack(const std::string& status, const std::string& text);
  void LeavePending(const std::string& details, const std::string& text);
  void ShowCompletedPopup(const ProcessPurchaseEventResponse& reply);
  void Confirm(const ProcessPurchaseEventResponse& reply);
  void TrackEarlyPurchase(double price, const std::string& text);

  StorePopups& Popups();
  void DestroyLoader();
  static void ReportFailure(const std::string& details);
  void TrackEvent(const std::string& eventName, const std::string& productId, const std::string& message = "",
                  const std::string& price = "") const;

  // A purchase goes through these in turn, and back to Idle.
  enum class Step { Idle, Buying, Processing, Showing };

  Ref<StorePopups> StorePopupsScript;
  Ref<Node> Loader;
  Ref<Node> CompletedPopup;
  bool IsInitialized = false;
  Step step_ = Step::Idle;
  std::string StoreName;
  // The product that this purchaser has asked billing for; empty between purchases.
  std::string PackageId;
  // The one that the server is being asked about.
  Purchase PurchasedProduct;
  // The pending key as an earlier purchaser left it.
  std::string LeftPending;
  // The pending key as it was before this purchaser's purchase wrote its own.
  std::string KeyBeforeBuying;
};

}  // namespace lobby
