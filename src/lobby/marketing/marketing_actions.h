// What the buttons of downloaded marketing art may ask for: the fixed vocabulary of banners and in-app
// popups.
#pragma once

#include <string>

#include "lobby/prelude.h"

namespace lobby {

struct MarketingActions {
  static void FacebookConnect();
  static void OpenStore();
  // The store buys the product as soon as it has opened.
  static void PurchaseProduct(const std::string& productId);
  static void OpenRoomInfoPopup(int roomNumber);
  // Only the kinds of link that the device opens at all; anything else is refused and logged.
  static void OpenUrl(const std::string& url);
  static void OpenFriendsPopup();
};

}  // namespace lobby
