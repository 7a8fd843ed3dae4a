// The profile popup, where the player picks a name and an avatar.
#pragma once

#include <vector>

#include "core/prelude.h"
#include "core/social/player_avatars.h"
#include "platform/ui/input_field.h"

namespace core {

class LoginHelper;

// Saving completes a guest's login or updates the profile, and then loads the lobby.
class UserPopup : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void PlayAsGuest();
  // A social user is offered their own picture too.
  void ShowPopUp(bool isFbUser);
  void NextAvatar(int step);
  // The save button.
  void GuestLogin();
  void ClosePopUp();

  // When unset, the one on the node "LoginHelper".
  Ref<LoginHelper> LoginHelperScript;
  Ref<PlayerAvatars> PlayerAvatarsScript;
  Ref<Node> Popup;
  Ref<Image> PlayerAvatar;
  Ref<Node> AttentionArrow;
  Ref<Text> Instructions;
  Ref<InputField> NameInputField;
  Ref<Button> SaveButton;

 private:
  // The carousel's slot for the player's own picture; the avatars follow from 1.
  static constexpr int OwnPictureSlot = 0;

  int FirstSlot() const;
  void ShowSlot(int slot);
  core::PlayerAvatar ShownAvatar() const { return Avatars.at(PlayerAvatarIndex - 1); }
  void ValidateText();
  void MarkName(bool isIllegal);
  void SaveProfile(const std::string& newName);
  void GoToNextScene();

  // In the carousel's shuffled order.
  std::vector<core::PlayerAvatar> Avatars;
  int PlayerAvatarIndex = 1;
  bool IllegalName = false;
  bool IsFbUser = false;
  bool IsNewUser = true;
};

}  // namespace core
