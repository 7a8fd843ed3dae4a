// The settings popup: sound, notifications, and the social account's login and logout.
#pragma once

#include "lobby/prelude.h"

namespace lobby {

class LobbySettings : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override { ShowSettings(); }

  void ShowSettings();
  void ToggleSound();
  void ToggleNotifications();
  // Forgets everything that the device has stored, so that the next start is a first one.
  static void UserLogout();
  static void UserLogin();

 private:
  void ShowSound();
  void ShowNotifications();
  void ShowAccount();

  Ref<Node> Logout;
  Ref<Node> Login;
  Ref<Node> SoundOn;
  Ref<Node> SoundOff;
  // The speaker of the sound's row, sounding or struck through.
  Ref<Node> SoundOnIcon;
  Ref<Node> SoundOffIcon;
  Ref<Node> NotificationsOn;
  Ref<Node> NotificationsOff;
};

}  // namespace lobby
