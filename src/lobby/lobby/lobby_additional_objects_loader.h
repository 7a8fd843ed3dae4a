// Creates the popups of both lobbies, on the node "AdditionalObjects".
#pragma once

#include <string>

#include "cards/rooms/lobby_scene.h"
#include "lobby/prelude.h"

namespace lobby {

class LobbyAdditionalObjectsLoader : public LobbyPopups {
 public:
  // Empty outside the lobbies.
  static Ref<LobbyAdditionalObjectsLoader> Current() {
    return Find<LobbyAdditionalObjectsLoader>("AdditionalObjects");
  }

  void Declare(Declaration& declare) override;
  void Start() override;

  // The stores and the insufficient-balance popup are made once a visit, and shown at every call.
  void CreateStore() override;
  void CreateBoostStore();
  void ShowInsufficientBalancePopup() override;

  void OpenFriends();
  // Called by the friends popup as it closes.
  void CloseFriends();
  void OpenUserPopup();

  Ref<Node> AdditionalObjectsContainer;
  bool IsBingoLobby = false;

 private:
  Ref<Node> CreatePopup(const std::string& resource);
  Ref<Node> CreateStorePopup(const std::string& name);

  // The chain of one-time popups, in its order. A step with nothing to show goes straight on.
  void ShowInviteBonus();
  // The returning player's bonus first, then the operators' gift.
  void ShowAdminBonus();
  void CheckWeeklyAndTutorial();
  void LoadLobbyTutorial();
  void ShowArrowOnRoom1();
  // Takes the step at the event's next arrival, and at no later one.
  void OnNext(const char* event, void (LobbyAdditionalObjectsLoader::*step)());

  bool IsFriendsPopupOpen = false;
  Ref<Node> InsufficientBalancePopup;
  Ref<Node> StorePopup;
  Ref<Node> BoostsStorePopup;
};

}  // namespace lobby
