// The component at the root of each in-app popup's art, whose buttons it serves.
#pragma once

#include <string>

#include "lobby/prelude.h"

namespace lobby {

class InAppPopup : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // Takes the popup away, and shows the next one or ends the queue.
  void Close(bool isShowNextInApp);
  void FacebookConnect();
  void OpenStore();
  void PurchaseProduct(std::string productId);
  void OpenRoomInfoPopup(int roomNumber);
  void OpenUrl(std::string url);
  void OpenFriendsPopup();

  // Given by the manager.
  int InAppId = 0;
  std::string CustomText;

 private:
  Ref<Text> CustomTextObject;
  bool isClosing_ = false;
};

}  // namespace lobby
