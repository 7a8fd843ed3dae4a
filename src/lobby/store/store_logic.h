// The chip store of both lobbies: six packages from the server, each bought through the purchaser beside it.
#pragma once

#include <string>

#include "lobby/prelude.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lobby {

class Purchaser;

// What the store asks for as it closes.
enum class PersonalOfferType { Regular, Blast };

// "Prefabs/Store", made once a lobby visit and opened again at each call.
class StoreLogic : public Component {
 public:
  static constexpr int Packages = 6;

  void Declare(Declaration& declare) override;
  void Start() override;

  void StoreOpen();
  void StoreDataCallback(const std::string& status, const std::string& text);
  void StoreButtonClick(const std::string& productId);
  void StoreClose() { StoreClose(PersonalOfferType::Regular); }
  void StoreClose(PersonalOfferType type);

  // The visible store. The overlay that dims the lobby is its child "Overlay".
  Ref<Node> Store;
  Ref<Text> TB_Title;
  Ref<Text> TB_Tier;

 private:
  void FillPackages(const Json& packages);
  Routine Appear();
  void TakeOverlayBack();
  Routine BuySoon(std::string productId);

  Ref<lobby::Purchaser> Purchaser;
  Ref<Image> Overlay;
};

// The lines of the store's title, and of its packages, as the store shows them.
std::string StoreTitle(int level);
std::string StoreTierLine(const std::string& tierName, float coinsMultiplier);

// Binds a buy button to one product, in place of whatever it bought before. Without a product it buys
// nothing.
void BindBuyButton(const Ref<Node>& button, const std::string& component, const std::string& operation,
                   const std::string& productId, const Ref<Node>& target);

}  // namespace lobby
