// The controller of the login scenes, where a new player chooses between guest and social account.
#pragma once

#include "core/prelude.h"

namespace core {

class Login : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // Only the button's feedback; FBScript does the login.
  void FbLogin();
  void ContactSupport();

  Ref<Node> LoginScreen;
  Ref<Text> FbConnectMessage;
};

}  // namespace core
