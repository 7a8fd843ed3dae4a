/*
 * Shows and hides the lobby menu, creates the popups of its entries by name, and passes a rating
 * request on to the store page.
 */
#include "lobby/lobby/lobby_menu.h"

#include "core/log/error_manager.h"
#include "lobby/lobby/web_pages.h"

namespace lobby {

REGISTER_COMPONENT(LobbyMenu);

void OpenMenuPopup(const std::string& name) {
  Resources().LoadTemplate("Prefabs/Menu/" + name).Create(Find("Canvas"));
}

void LobbyMenu::Declare(Declaration& declare) {
  declare.Field("Menu", Menu);
  declare.Operation("ShowHideMenu", this, &LobbyMenu::ShowHideMenu);
  declare.Operation("OpenPopup", this, &LobbyMenu::OpenPopup);
  declare.Operation("RateUs", &LobbyMenu::RateUs);
}

void LobbyMenu::ShowHideMenu() {
  Menu->SetActive(!Menu->IsActive());
  // Read after the switch, so the log holds the menu's new state.
  ErrorManager::ClientLog("Lobby Menu", BoolText(Menu->IsActive()));
}

void LobbyMenu::RateUs() {
  ErrorManager::ClientLog("RateUs Clicked");
  OpenStorePage();
}

}  // namespace lobby
