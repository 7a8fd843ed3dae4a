/*
 * Carries out the actions that banners and in-app popups have in common, logging each before it
 * acts. The store and the friends popup need a lobby's loader and throw without one, while the
 * Facebook login and the room click do nothing if their node is not found.
 */
#include "lobby/marketing/marketing_actions.h"

#include "cards/rooms/room_logic.h"
#include "core/log/error_manager.h"
#include "core/session/player_prefs_names.h"
#include "core/social/fb_script.h"
#include "lobby/lobby/lobby_additional_objects_loader.h"
#include "platform/io/device.h"

namespace lobby {
namespace {

// Throws rather than returning an empty reference, so callers can use the result without a check
// of their own.
Ref<LobbyAdditionalObjectsLoader> Loader() {
  const Ref<LobbyAdditionalObjectsLoader> loader = LobbyAdditionalObjectsLoader::Current();
  if (!loader) throw std::runtime_error("There is no lobby to open it in");
  return loader;
}

}  // namespace

void MarketingActions::FacebookConnect() {
  ErrorManager::ClientLog("InApp FacebookConnect");
  if (const Ref<FBScript> facebook = Find<FBScript>("FB Connect")) facebook->FBLogin();
}

void MarketingActions::OpenStore() {
  ErrorManager::ClientLog("InApp OpenStore");
  Loader()->CreateStore();
}

void MarketingActions::PurchaseProduct(const std::string& productId) {
  ErrorManager::ClientLog("InApp PurchaseProduct: " + productId);
  // Stored before the store is created, so the product id is already there when the store opens.
  Preferences::SetString(PlayerPrefsNames::OpenSpecificProduct, productId);
  Loader()->CreateStore();
}

void MarketingActions::OpenRoomInfoPopup(int roomNumber) {
  ErrorManager::ClientLog(fmt::format("InApp OpenRoomInfoPopup: {}", roomNumber));
  // Rooms are found by node name, so 7 looks for "Room7" and then acts as a click on that room.
  if (const Ref<RoomLogic> room = Find<RoomLogic>(fmt::format("Room{}", roomNumber))) room->RoomClick();
}

void MarketingActions::OpenUrl(const std::string& url) {
  ErrorManager::ClientLog("InApp OpenUrl: " + url);
  // A link that the device does not open leaves a second log entry and no error for the player.
  if (!Device::OpenLink(url)) ErrorManager::ClientLog("InApp OpenUrl refused", url);
}

void MarketingActions::OpenFriendsPopup() {
  ErrorManager::ClientLog("InApp OpenFriendsPopup");
  Loader()->OpenFriends();
}

}  // namespace lobby
