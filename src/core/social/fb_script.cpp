/*
 * Drives a login from the button to the next screen. FBLogin shows the waiting state and opens the
 * network's dialog, AuthCallBack sorts the outcome, and LogInAtServer starts the picture download
 * and the server login side by side. Both of these answer through ShowPopUp, where Counter makes
 * the login scene wait for the second one.
 */
#include "core/social/fb_script.h"

#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/log/secrets.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"
#include "core/session/login_helper.h"
#include "core/session/player_prefs_names.h"
#include "core/session/user_popup.h"
#include "platform/sdk/social_network.h"

namespace core {

REGISTER_COMPONENT(FBScript);

void FBScript::Declare(Declaration& declare) {
  declare.Field("LoginHelperScript", LoginHelperScript);
  declare.Field("LoginScreen", LoginScreen);
  declare.Field("userPopup", userPopup);
  declare.Field("userPopupCloseBtn", userPopupCloseBtn);
  declare.Field("FbConnectMessage", FbConnectMessage);
  declare.Operation("FBLogin", this, &FBScript::FBLogin);
}

void FBScript::FBLogin() {
  ErrorManager::ClientLog("FBLogin");
  ShowConnecting(true);
  RunState<SocialNetwork>().LogIn({"public_profile", "email"}, {this, &FBScript::AuthCallBack});
}

void FBScript::AuthCallBack(const SocialLoginResult& result) {
  SocialNetwork& network = RunState<SocialNetwork>();
  // The order of the tests matters: an error wins over an existing session, and a cancelled dialog
  // counts as cancelled only when no session is open.
  if (!result.error.empty()) {
    ErrorManager::ClientError("FBLogin error", result.error);
    ShowConnecting(false);
    ErrorManager::ClientError("FB Login Error: " + result.error);
    FB_ErrorShowPopUp();
  } else if (network.IsLoggedIn()) {
    try {
      LogInAtServer(result);
    } catch (const std::exception& error) {
      // The session is closed again so that a failed server login does not leave the player logged
      // in at the network alone. Only what LogInAtServer throws before it returns lands here, not
      // a failure that reaches a callback later.
      network.LogOut();
      EventManager::TriggerEvent(eventNames::Oops);
      EventManager::TriggerEvent(eventNames::Err500,
                                 {fmt::format("Failed to login to facebook, Error: {}", error.what()), ""});
    }
  } else if (result.isCancelled) {
    ShowConnecting(false);
    ErrorManager::ClientLog("FB Login Canceled");
    FB_ErrorShowPopUp();
  } else {
    EventManager::TriggerEvent(eventNames::Oops);
    EventManager::TriggerEvent(eventNames::ErrUnknown, {"FB is not logged in."});
    MyLogger::Debug("FB is not logged in");
  }
}

void FBScript::LogInAtServer(const SocialLoginResult& result) {
  // Id and token are stored only as a pair, so a partial result cannot mix a new id with an older
  // token.
  if (!result.userId.empty() && !result.token.empty()) {
    Preferences::SetString(PlayerPrefsNames::FacebookUserId, result.userId);
    Preferences::SetProtected(PlayerPrefsNames::FacebookToken, result.token);
  }
  // A result without a token falls back on an earlier login's.
  const std::string userId = Preferences::GetString(PlayerPrefsNames::FacebookUserId);
  const std::string token = Preferences::GetProtected(PlayerPrefsNames::FacebookToken);
  // Without both values neither request is sent; the session is closed and the current scene is
  // loaded again.
  if (userId.empty() || token.empty()) {
    ErrorManager::ClientLog("FB is logged in but the keys are empty", "FbId: " + userId);
    RunState<SocialNetwork>().LogOut();
    Stage::Load(Stage::SceneName());
    return;
  }

  RememberSecret(token);
  MyLogger::Debug("FB is logged in");
  ErrorManager::ClientLog("FB is logged in", "FbId: " + userId);
  HttpRequestHelper::GetPlayerProfilePicture(userId, true, {this, &FBScript::CallBackFunc});
  // The picture and the login may finish in either order, as CallBackFunc and ShowPopUp each take
  // one off Counter in the login scene.
  LoginHelperScript->FacebookLogin(token, userId, {this, &FBScript::ShowPopUp});
}

// The status line is the login scene's, and says what the scene's own handler of the button says.
void FBScript::ShowConnecting(bool isConnecting) {
  if (LoginScreen) LoginScreen->SetActive(!isConnecting);
  if (FbConnectMessage) FbConnectMessage->SetText(isConnecting ? "CONNECTING..." : "");
}

void FBScript::FB_ErrorShowPopUp() {
  fbImageStatus = false;
  // Stands in for the picture's answer, since no picture was requested. ShowPopUp then takes off
  // the other one: 2, 1, 0, and the popup opens with a false image status.
  --Counter;
  if (SceneLoader::IsInLobby()) {
    EventManager::TriggerEvent(eventNames::Oops);
  } else {
    ShowPopUp();
  }
}

void FBScript::CallBackFunc(bool status) {
  fbImageStatus = status;
  ShowPopUp();
}

void FBScript::ShowPopUp() {
  MyLogger::VexelCustomEvent("FB Login Completed");
  if (SceneLoader::IsInLobby()) {
    SceneLoader::LoadSplashScene();
  } else if (--Counter == 0) {
    FbConnectMessage->SetText("");
    userPopupCloseBtn->SetActive(false);
    userPopup->ShowPopUp(fbImageStatus);
  }
}

}  // namespace core
