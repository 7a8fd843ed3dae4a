// What the buttons of a banner's art can do.
#pragma once

#include <string>

#include "lobby/prelude.h"

namespace lobby {

class BannerActions : public Component {
 public:
  void Declare(Declaration& declare) override;

  void FacebookConnect();
  void OpenStore();
  void PurchaseProduct(std::string productId);
  void OpenRoomInfoPopup(int roomNumber);
  void OpenUrl(std::string url);
  // Shows a part of the banner's own art in the middle of the screen.
  void OpenCustomPopup();
  void ShowBlastPersonalOffer(std::string origin);

 private:
  Ref<Node> CustomPopup;
};

}  // namespace lobby
