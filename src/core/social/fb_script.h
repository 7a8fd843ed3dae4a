// Signs the player in through the social network, in the login scenes and from a lobby's "FB Connect".
#pragma once

#include "core/prelude.h"

namespace platform {
struct SocialLoginResult;
}

namespace core {

class LoginHelper;
class UserPopup;

// The login scene goes on with the profile popup, a lobby with a restart through the splash.
class FBScript : public Component {
 public:
  void Declare(Declaration& declare) override;

  void FBLogin();

  Ref<LoginHelper> LoginHelperScript;
  // A lobby may leave these four unset.
  Ref<Node> LoginScreen;
  Ref<UserPopup> userPopup;
  Ref<Node> userPopupCloseBtn;
  Ref<Text> FbConnectMessage;

 private:
  void AuthCallBack(const SocialLoginResult& result);
  void LogInAtServer(const SocialLoginResult& result);
  void ShowConnecting(bool isConnecting);
  void FB_ErrorShowPopUp();
  // The picture has arrived, or has not.
  void CallBackFunc(bool status);
  void ShowPopUp();

  // The picture and the server's login must both be in before the popup opens.
  int Counter = 2;
  bool fbImageStatus = true;
};

}  // namespace core
