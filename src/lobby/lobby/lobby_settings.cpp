/*
 * Drives the settings popup by reading the state from its owners each time instead of keeping a
 * copy. Start calls ShowSettings, which fills the sound, notification and account parts; each
 * toggle changes the owner's state and then redraws its own part. Login and logout are static, as
 * they work on shared services and not on the popup.
 */
#include "lobby/lobby/lobby_settings.h"

#include "core/assets/marketing_manager.h"
#include "core/log/error_manager.h"
#include "core/notifications/notifications_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/session/lobby_services.h"
#include "core/session/player_stats.h"
#include "core/social/fb_script.h"
#include "core/sound/sound_manager.h"
#include "platform/sdk/social_network.h"

namespace lobby {

REGISTER_COMPONENT(LobbySettings);

void LobbySettings::Declare(Declaration& declare) {
  declare.Field("Logout", Logout);
  declare.Field("Login", Login);
  declare.Field("SoundOn", SoundOn);
  declare.Field("SoundOff", SoundOff);
  declare.Field("SoundOnIcon", SoundOnIcon);
  declare.Field("SoundOffIcon", SoundOffIcon);
  declare.Field("NotificationsOn", NotificationsOn);
  declare.Field("NotificationsOff", NotificationsOff);
  declare.Operation("ToggleSound", this, &LobbySettings::ToggleSound);
  declare.Operation("ToggleNotifications", this, &LobbySettings::ToggleNotifications);
  declare.Operation("UserLogout", &LobbySettings::UserLogout);
  declare.Operation("UserLogin", &LobbySettings::UserLogin);
}

void LobbySettings::ShowSettings() {
  ErrorManager::ClientLog("Settings Opened");
  ShowSound();
  ShowNotifications();
  ShowAccount();
}

void LobbySettings::ToggleSound() {
  // A reference to the sound manager's own flag: flipping it changes the shared state, which
  // ShowSound then reads back.
  bool& isMuted = SoundManager::Shared().IsMuteSound;
  isMuted = !isMuted;
  ShowSound();
  SoundManager::ToggleSound();
  ErrorManager::ClientLog("Toggle Sound Lobby", BoolText(isMuted));
}

void LobbySettings::ToggleNotifications() {
  // Asks the manager anew at each use, so the final log line tells the state after the attempt,
  // whether or not it failed.
  const auto state = [] { return BoolText(NotificationsManager::IsNotificationsOn()); };
  try {
    NotificationsManager::ToggleNotifications();
  } catch (const std::exception& error) {
    ErrorManager::ClientError("Failed to set notifications to " + state(), error.what());
  }
  // Runs after a failure too, so the switch shows what the manager reports and not what the click
  // asked for.
  ShowNotifications();
  ErrorManager::ClientLog("Toggle Notifications", state());
}

void LobbySettings::UserLogout() {
  ErrorManager::ClientLog("User Logout");
  RunState<SocialNetwork>().LogOut();
  RunState<InAppService>().UnloadAllBundles();
  MarketingManager::UnloadAllBundles();
  MarketingManager::ClearAllLists();
  Preferences::RemoveAll();
  PlayerStats::Reset();
  // Comes last, so that the splash scene starts after the bundles, preferences and player stats
  // have been cleared.
  SceneLoader::LoadSplashScene();
}

void LobbySettings::UserLogin() {
  ErrorManager::ClientLog("User Facebook Login click");
  // Needs the "FB Connect" node in the scene, as the result is used without a check.
  Find<FBScript>("FB Connect")->FBLogin();
}

void LobbySettings::ShowSound() {
  const bool isMuted = SoundManager::Shared().IsMuteSound;
  SoundOn->SetActive(!isMuted);
  SoundOff->SetActive(isMuted);
  SoundOnIcon->SetActive(!isMuted);
  SoundOffIcon->SetActive(isMuted);
}

void LobbySettings::ShowNotifications() {
  const bool isOn = NotificationsManager::IsNotificationsOn();
  NotificationsOn->SetActive(isOn);
  NotificationsOff->SetActive(!isOn);
}

void LobbySettings::ShowAccount() {
  // A player without a Facebook ID counts as a guest, and exactly one of the two account nodes is
  // shown.
  const bool isGuest = PlayerStats::FacebookId().empty();
  Login->SetActive(isGuest);
  Logout->SetActive(!isGuest);
  // A guest has no account picture or name to fill in, so the lookups below run only for a
  // connected player.
  if (isGuest) return;
  Find<Image>("AvatarSettings")->SetSprite(PlayerStats::Avatar());
  Find<Text>("PlayerFbName")->SetText(PlayerStats::Name());
}

}  // namespace lobby
