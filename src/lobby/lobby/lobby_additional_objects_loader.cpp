/*
 * Creates the lobby's popups on demand and keeps references to the two stores and the
 * insufficient-balance popup, so that a later request reuses the node made by the first. Start
 * subscribes to the insufficient-balance event and, if a first scene has already been loaded,
 * begins the chain of one-time popups with ShowInviteBonus. Both stores open by the same steps:
 * make the popup if needed, put up a loader if none is found, then invoke the store's logic.
 */
#include "lobby/lobby/lobby_additional_objects_loader.h"

#include "core/assets/assets_manager.h"
#include "core/events/event_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "core/session/user_popup.h"
#include "core/sound/sound_manager.h"
#include "core/ui/loader.h"

namespace lobby {
namespace {

// Reaches the store by the names of its logic and operation, through an Actions holding a single
// call, so one helper serves both store types.
void OpenStore(const Ref<Node>& store, const std::string& logic) {
  Actions open;
  open.calls.push_back({logic, "StoreOpen", "", store});
  open.Invoke(store);
}

}  // namespace

REGISTER_COMPONENT(LobbyAdditionalObjectsLoader);

void LobbyAdditionalObjectsLoader::Declare(Declaration& declare) {
  using Loader = LobbyAdditionalObjectsLoader;
  declare.Field("AdditionalObjectsContainer", AdditionalObjectsContainer);
  declare.Field("IsBingoLobby", IsBingoLobby);
  declare.Operation("CreateStore", this, &Loader::CreateStore);
  declare.Operation("CreateBoostStore", this, &Loader::CreateBoostStore);
  declare.Operation("OpenFriends", this, &Loader::OpenFriends);
  declare.Operation("OpenUserPopup", this, &Loader::OpenUserPopup);
}

void LobbyAdditionalObjectsLoader::Start() {
  EventManager::StartListening(eventNames::InsufficientBalance,
                               Callback<>{this, &LobbyAdditionalObjectsLoader::ShowInsufficientBalancePopup});
  if (SceneLoader::Current().firstSceneLoaded) ShowInviteBonus();
}

Ref<Node> LobbyAdditionalObjectsLoader::CreatePopup(const std::string& resource) {
  return Resources().LoadTemplate(resource).Create(AdditionalObjectsContainer);
}

Ref<Node> LobbyAdditionalObjectsLoader::CreateStorePopup(const std::string& name) {
  const Ref<Node> store = CreatePopup("Prefabs/" + name);
  store->SetName(name);
  return store;
}

// At every opening, the store takes the loader down when its packages have come.
void LobbyAdditionalObjectsLoader::CreateStore() {
  if (!StorePopup) StorePopup = CreateStorePopup("Store");
  // A loader still up from an earlier opening is reused, so quick repeated clicks do not stack
  // several.
  if (!Find("Loader(Clone)")) CreateLoader(GetNode()->Parent());
  OpenStore(StorePopup, "StoreLogic");
}

void LobbyAdditionalObjectsLoader::CreateBoostStore() {
  if (!BoostsStorePopup) BoostsStorePopup = CreateStorePopup("BoostStore");
  if (!Find("Loader(Clone)")) CreateLoader(GetNode()->Parent());
  OpenStore(BoostsStorePopup, "BoostStoreLogic");
}

void LobbyAdditionalObjectsLoader::ShowInsufficientBalancePopup() {
  if (!InsufficientBalancePopup) {
    InsufficientBalancePopup = CreatePopup("Prefabs/InsufficientBalance");
    // Added only when the popup is made; added at every showing, one click would run CreateStore
    // several times.
    InsufficientBalancePopup->Child<Button>("GetChipsButton")
        ->Clicked.Add({this, &LobbyAdditionalObjectsLoader::CreateStore});
  }
  SoundManager::PlayLobbySound(LobbySounds::InsufficientBalance);
  InsufficientBalancePopup->SetActive(true);
  InsufficientBalancePopup->BringToFront();
}

void LobbyAdditionalObjectsLoader::OpenFriends() {
  // A request made before the bundle is ready is dropped, not queued. The flag stays false, so a
  // later click can succeed.
  if (IsFriendsPopupOpen || !AssetsManager::IsBundleReady(AssetsNames::friends)) return;
  AssetsManager::GetAssetBundle(AssetsNames::friends).LoadTemplate("friends").Create(GetNode());
  IsFriendsPopupOpen = true;
}

void LobbyAdditionalObjectsLoader::CloseFriends() { IsFriendsPopupOpen = false; }

void LobbyAdditionalObjectsLoader::OpenUserPopup() {
  Ref<Node> popup = Find("UserPopup");
  if (!popup) popup = CreatePopup("Prefabs/Popups/UserPopup");
  // The next call finds the popup by this name, as no field holds it.
  popup->SetName("UserPopup");
  popup->Get<UserPopup>()->ShowPopUp(!PlayerStats::FacebookId().empty());
}

}  // namespace lobby
