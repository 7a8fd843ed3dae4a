/*
 * Runs the profile popup from showing it to loading the lobby. ShowPopUp records the kind of user
 * and shuffles the avatars, and the other steps rely on both: NextAvatar wraps around within that
 * list, and GuestLogin saves the name together with the slot on show. SaveProfile then picks the
 * matching request, whose callback, GoToNextScene, leaves the popup's scene.
 */
#include "core/session/user_popup.h"

#include <algorithm>

#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/scene_loader.h"
#include "core/session/login_helper.h"
#include "core/session/player_names.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/ui/loader.h"

namespace core {
namespace {

constexpr Color InstructionsColor{0.68, 0.375, 1};
constexpr Color IllegalNameColor{1, 0, 0};
constexpr Vec2 OutOfView{5000, 0};

}  // namespace

REGISTER_COMPONENT(UserPopup);

void UserPopup::Declare(Declaration& declare) {
  declare.Field("LoginHelperScript", LoginHelperScript);
  declare.Field("PlayerAvatarsScript", PlayerAvatarsScript);
  declare.Field("Popup", Popup);
  declare.Field("PlayerAvatar", PlayerAvatar);
  declare.Field("AttentionArrow", AttentionArrow);
  declare.Field("Instructions", Instructions);
  declare.Field("NameInputField", NameInputField);
  declare.Field("SaveButton", SaveButton);
  declare.Operation("PlayAsGuest", this, &UserPopup::PlayAsGuest);
  declare.Operation("NextAvatar", this, &UserPopup::NextAvatar);
  declare.Operation("GuestLogin", this, &UserPopup::GuestLogin);
  declare.Operation("ClosePopUp", this, &UserPopup::ClosePopUp);
}

void UserPopup::Start() {
  // Checks the name on each edit, so the warning goes away as soon as the name is valid.
  NameInputField->Changed.Add({this, [this](const std::string&) { ValidateText(); }});
  if (!LoginHelperScript) LoginHelperScript = Find<LoginHelper>("LoginHelper");
}

void UserPopup::PlayAsGuest() {
  MyLogger::VexelCustomEvent("Guest Login");
  ShowPopUp(false);
}

void UserPopup::ShowPopUp(bool isFbUser) {
  ErrorManager::ClientLog("Show login popup", "isFbUser: " + BoolText(isFbUser));
  const std::string storedName = PlayerStats::Name();
  IsFbUser = isFbUser;
  // No stored name means a new user. This has to be settled before FirstSlot and SaveProfile,
  // which both depend on it.
  IsNewUser = storedName.empty();

  PlayerAvatarsScript->LoadAllBundles();
  Avatars = PlayerAvatarsScript->GetAllAvailableAvatars();
  Random().Shuffle(Avatars);
  ShowSlot(FirstSlot());

  const std::string_view separator = Contains(GetNode()->Name(), " ") ? " " : "";
  // A stored name that breaks the name rule is replaced by a suggestion rather than shown.
  NameInputField->SetText(MatchesNameRule(storedName) ? storedName : SuggestName(Random(), separator));
  Popup->SetPosition({0, 0});
  Popup->SetActive(true);
}

// A social user starts at their own picture and a new guest at the first shuffled avatar. Others
// start at their saved avatar, wherever the shuffle has put it.
int UserPopup::FirstSlot() const {
  if (IsFbUser) return OwnPictureSlot;
  if (IsNewUser) return 1;

  auto shown = std::ranges::find_if(Avatars, [](core::PlayerAvatar avatar) {
    // The two numbers may differ in signedness, which std::cmp_equal compares by value. The number
    // alone is not enough, as the sex must match too.
    return std::cmp_equal(avatar.index, PlayerStats::Image()) && avatar.isMale == PlayerStats::IsMale();
  });
  // When the saved avatar is not on offer, the first one in the unshuffled list is looked up
  // instead.
  if (shown == Avatars.end())
    shown = std::ranges::find(Avatars, PlayerAvatarsScript->GetAllAvailableAvatars().at(0));
  // Slots start at 1, so the avatar at position 4 sits in slot 5.
  return static_cast<int>(shown - Avatars.begin()) + 1;
}

void UserPopup::ShowSlot(int slot) {
  PlayerAvatarIndex = slot;
  PlayerAvatar->SetSprite(slot == OwnPictureSlot ? PlayerStats::Avatar()
                                                 : PlayerAvatarsScript->LoadAsset(ShownAvatar()));
}

// Wraps at both ends. With 12 avatars, a step forward from 12 leads to 1 for a guest and to 0, the
// own picture, for a social user; a step back from there leads to 12. An overshoot is not carried
// over: any step past the end lands on the first slot.
void UserPopup::NextAvatar(int step) {
  const int lowest = IsFbUser ? OwnPictureSlot : 1;
  const int highest = static_cast<int>(Avatars.size());
  const int slot = PlayerAvatarIndex + step;
  ShowSlot(slot > highest ? lowest : slot < lowest ? highest : slot);
}

void UserPopup::ValidateText() {
  // Only ever removes the mark. A name is first marked when the player tries to save it, so nobody
  // is warned while still typing.
  if (IllegalName && IsValidName(NameInputField->GetText())) MarkName(false);
}

void UserPopup::MarkName(bool isIllegal) {
  IllegalName = isIllegal;
  Instructions->SetColor(isIllegal ? IllegalNameColor : InstructionsColor);
  AttentionArrow->SetActive(isIllegal);
}

void UserPopup::GuestLogin() {
  const std::string newName = NameInputField->GetText();
  if (!IsValidName(newName)) {
    MyLogger::VexelCustomEvent("IllegalName");
    ErrorManager::ClientLog("Save clicked with IllegalName", "Name: " + Trim(newName));
    MarkName(true);
    // Leaves before the loader appears and the button is disabled, so the player can correct the
    // name and save again.
    return;
  }

  CreateLoader(GetNode()->Parent());
  // Keeps a second tap from sending the profile twice.
  SaveButton->SetInteractable(false);
  MyLogger::VexelCustomEvent("Save Clicked");
  ErrorManager::ClientLog("Save Clicked", "Name: " + newName);
  PlayerStats::SetName(newName);
  SaveProfile(newName);
}

// A new guest is logged in with the chosen avatar. Everyone else updates an existing user, either
// with their own picture or with an avatar.
void UserPopup::SaveProfile(const std::string& newName) {
  const Callback<> saved{this, &UserPopup::GoToNextScene};
  if (IsNewUser && !IsFbUser) {
    LoginHelperScript->GuestLogin(newName, ShownAvatar(), saved);
  } else if (PlayerAvatarIndex == OwnPictureSlot) {
    // The social id serves as the picture number; if it cannot be parsed, the present image number
    // is sent instead.
    const uint64_t picture = TryParseImage(PlayerStats::FacebookId()).value_or(PlayerStats::Image());
    LoginHelperScript->UpdateUser(newName, picture, true, saved);
  } else {
    // The choice is stored locally first, because the request below reads it back from
    // PlayerStats.
    PlayerStats::SetIsMale(ShownAvatar().isMale);
    PlayerStats::SetImage(ShownAvatar().index);
    PlayerStats::UpdateProfilePic();
    LoginHelperScript->UpdateUser(newName, PlayerStats::Image(), PlayerStats::IsMale(), saved);
  }
}

// The first save makes the player; a later change of profile leaves the account's age alone, since the
// retention days, the first week's notifications and the purchase records count from it.
void UserPopup::GoToNextScene() {
  if (!Preferences::GetDateTime(PlayerPrefsNames::UtcCreateTime)) {
    Preferences::SetDateTime(PlayerPrefsNames::UtcCreateTime, UtcNow());
  }
  SceneLoader::LoadLobbySceneAsync();
}

void UserPopup::ClosePopUp() {
  ErrorManager::ClientLog("Close login popup");
  Popup->SetPosition(OutOfView);
  // So that its entrance plays again the next time.
  Popup->SetActive(false);
}

}  // namespace core
