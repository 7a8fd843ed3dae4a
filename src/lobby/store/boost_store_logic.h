// The store of Bingo boosts: three packages, and a copy of the lobby's boost counter above its dimming.
#pragma once

#include <string>

#include "lobby/prelude.h"
#include "lobby/store/store_logic.h"
#include "platform/ui/image.h"

namespace lobby {

class Purchaser;

// "Prefabs/BoostStore", made once a lobby visit and opened again at each call.
class BoostStoreLogic : public Component {
 public:
  static constexpr int Packages = 3;

  void Declare(Declaration& declare) override;
  void Start() override;

  void StoreOpen();
  void BoostStoreDataCallback(const std::string& status, const std::string& text);
  void BoostStoreButtonClick(const std::string& productId);
  void BingoBoostsCountChanged();
  void StoreClose() { StoreClose(PersonalOfferType::Regular); }
  void StoreClose(PersonalOfferType type);
  // The purchaser has finished a purchase and hidden the store; the copied counter goes with it.
  void PurchaseFinished();

  Ref<Node> BoostStore;
  Ref<lobby::Purchaser> Purchaser;
  Ref<Image> Overlay;
  Ref<Node> Container;

 private:
  void CreateMockBoostBar();
  Routine Appear();
  Routine Disappear();

  Ref<Node> MockBoostBar;
};

}  // namespace lobby
