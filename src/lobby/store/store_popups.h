// The popups that a purchase shows while the server is asked, and with its result.
#pragma once

#include "lobby/prelude.h"

namespace lobby {

// "Prefabs/StorePopups", made by the purchaser on the node below it. Its controls call these.
class StorePopups : public Component {
 public:
  void Declare(Declaration& declare) override;

  void FinishedPurchase();
  // Adds the boosts bought, and then finishes as above.
  void FinishedBoostsPurchase();
  void FinishedWatchingBoostsAd();
  void CloseFailPopup();
  void OpenSupport();

  Ref<Node> ProcessingPopup;
  Ref<Node> CompletedPopup;
  Ref<Node> BoostCompletedPopup;
  Ref<Node> FailPopup;
  Ref<Node> FailToProcessPopup;
  // Added when the boosts popup is closed.
  int BoostIncAmount = 0;
};

}  // namespace lobby
