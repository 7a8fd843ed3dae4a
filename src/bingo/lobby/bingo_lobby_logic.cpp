/*
 * Sets up a visit to the Bingo lobby on top of LobbyScene, and handles the way to poker and the
 * bundles to drop on leaving. Start ends at once when the player is diverted to the first scene,
 * so no part of the visit begins then.
 */
#include "bingo/lobby/bingo_lobby_logic.h"

#include "core/assets/assets_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/scene_loader.h"
#include "core/session/lobby_services.h"
#include "core/session/player_prefs_names.h"

namespace bingo {

REGISTER_COMPONENT(BingoLobbyLogic);

void BingoLobbyLogic::Declare(Declaration& declare) {
  LobbyScene::Declare(declare);
  declare.Operation("GoToPoker", this, &BingoLobbyLogic::GoToPoker);
}

// `InsufficientBalance` is left to the object loader, which listens for it in both lobbies.
void BingoLobbyLogic::Start() {
  if (SceneLoader::DivertToFirstScene()) return;
  MyLogger::VexelCustomEvent("Bingo Lobby Scene Loaded");
  ErrorManager::ClientLog("Bingo Lobby scene loaded");

  EnableDebugLog();
  ShowPlayer();
  OpenRequestedPopups();
  StartInApps(Preferences::Has(PlayerPrefsNames::BingoIsSeenLobbyTutorial));
  BeginVisit();
}

void BingoLobbyLogic::GoToPoker() {
  RunState<InAppService>().RestartDownloading();
  // The choice is switched before the load, since LoadLobbyScene is not told which lobby is
  // wanted.
  SceneLoader::ChangeGameChoice(false);
  SceneLoader::LoadLobbyScene();
}

void BingoLobbyLogic::UnloadBundles(const std::string& nextScene) {
  AssetsManager::Unload(AssetsNames::expbar, true);
  // The main menu is the one destination for which this bundle stays loaded.
  if (nextScene != Scenes::MainMenu) AssetsManager::Unload(AssetsNames::flashingcoin, true);
  for (const AssetsNames name : {AssetsNames::infopopup, AssetsNames::albumbase, AssetsNames::cardbase}) {
    AssetsManager::Unload(name, true);
  }
}

}  // namespace bingo
