// The overlay that blocks the screen and tests the connection until the server answers again.
#pragma once

#include "core/prelude.h"

namespace core {

class NoConnection : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  void ReconnectButtonAction();

 private:
  void TestSoon();
  void ConnectionTestResponse(bool isOK);
  void OfferReconnect(bool isOffered);

  Ref<Image> NoConnectionLoader;
  Ref<Node> NoConnectionReconnectButton;
  Ref<Text> NoConnectionText;
  bool IsStopReconnecting = false;
  // Counts the presses of the button, so that an answer from before the last one is dropped.
  int attempt = 0;
};

}  // namespace core
