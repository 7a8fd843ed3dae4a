/*
 * Runs the login scene: it logs the arrival, resets the rating prompt's cooldowns and answers the
 * two buttons.
 */
#include "core/session/login.h"

#include "core/config/service_settings.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/scene_loader.h"
#include "core/session/lobby_services.h"
#include "platform/io/device.h"

namespace core {

REGISTER_COMPONENT(Login);

void Login::Declare(Declaration& declare) {
  declare.Field("LoginScreen", LoginScreen);
  declare.Field("FbConnectMessage", FbConnectMessage);
  declare.Operation("FbLogin", this, &Login::FbLogin);
  declare.Operation("ContactSupport", this, &Login::ContactSupport);
}

void Login::Start() {
  MyLogger::VexelCustomEvent("Login scene started");
  ErrorManager::ClientLog("Login scene started");
  // The arrival is logged before this, so a diverted start is recorded too, but the cooldowns are
  // left alone.
  if (SceneLoader::DivertToFirstScene()) return;
  RunState<RateUsService>().NewUser();
}

void Login::FbLogin() {
  MyLogger::VexelCustomEvent("FB Login Click");
  // Takes the buttons' screen away before the connecting message appears in FbConnectMessage.
  LoginScreen->SetActive(false);
  FbConnectMessage->SetText("CONNECTING...");
}

void Login::ContactSupport() { Device::OpenLink(ServiceSettings::Current().supportUrl); }

}  // namespace core
