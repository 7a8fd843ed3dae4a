/*
 * Sets up the card lobby, fills its room tiles with pictures from the lobby bundle and gives the
 * bundles back when the scene is left. Start does the work in a fixed order and leaves the rooms'
 * pictures to LoadFromBundles, which runs on after it. The steps shared with other lobbies come
 * from LobbyScene, which calls UnloadBundles on a change of scene.
 */
#include "cards/rooms/lobby_logic.h"

#include "cards/rooms/room_logic.h"
#include "core/assets/assets_manager.h"
#include "core/config/json_loader.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/scene_loader.h"
#include "core/session/lobby_services.h"
#include "core/session/player_stats.h"
#include "core/sound/sound_manager.h"
#include "core/ui/loader.h"
#include "core/ui/sprites_animator.h"

namespace cards {
namespace {

constexpr double TileWidth = 500;
constexpr int MostGamesWithTutorialTile = 10;

}  // namespace

void ShowPrizePicture(const Ref<Image>& image, const Bundle& lobbyBundle, std::string_view room) {
  if (!lobbyBundle) return;
  const Sprite picture = lobbyBundle.LoadSprite(fmt::format("Prize ({0})", room));
  if (!picture) return;
  image->SetEnabled(true);
  image->SetSprite(picture);
}

REGISTER_COMPONENT(LobbyLogic);

void LobbyLogic::Declare(Declaration& declare) {
  LobbyScene::Declare(declare);
  declare.Field("RoomsList", RoomsList);
  declare.Field("XpBar", XpBar);
  declare.Operation("TutorialClicked", this, &LobbyLogic::TutorialClicked);
  declare.Operation("GoToBingo", this, &LobbyLogic::GoToBingo);
}

void LobbyLogic::Start() {
  // When the player is sent to the first scene, nothing below may run.
  if (SceneLoader::DivertToFirstScene()) return;
  MyLogger::VexelCustomEvent("Lobby Scene Loaded");
  ErrorManager::ClientLog("Lobby scene loaded");
  // Needed before SetUpTutorialTile and LoadFromBundles, since SetPrizeImage reads it.
  LobbyBundle = AssetsManager::GetAssetBundle(AssetsNames::lobby);

  SetUpTutorialTile();
  EnableDebugLog();
  ShowPlayer();
  if (!AssetsManager::IsBundleReady(AssetsNames::friends)) Find("B_MyFriends")->SetActive(false);
  OpenRequestedPopups();
  Run(LoadFromBundles());
  StartInApps();
  BeginVisit();
}

void LobbyLogic::SetUpTutorialTile() {
  // The tile goes once the tutorial is done or more than 10 games are counted under this key: 10
  // keep it, 11 remove it.
  const bool isOutgrown =
      PlayerStats::Current().SceneTutorialStep == PlayerStats::SceneTutorialDone ||
      Preferences::GetInt(RoomLogic::GamesPlayedKeyBuilder(1)) > MostGamesWithTutorialTile;
  if (!isOutgrown) {
    SetPrizeImage("Tutorial");
    return;
  }
  Destroy(Find("RoomTutorial"));
  // Takes the removed tile's width off the row, so a row of 3000 becomes 2500.
  RoomsList->SetSize({RoomsList->Size().x - TileWidth, RoomsList->Size().y});
}

void LobbyLogic::SetPrizeImage(const std::string& name) {
  // A room without a tile in the scene is skipped.
  if (const auto prize = Find<Image>("Room" + name + "/Prize")) ShowPrizePicture(prize, LobbyBundle, name);
}

Routine LobbyLogic::LoadFromBundles() {
  // Puts the loading of the pictures off until the frame that ran Start has ended.
  co_await EndOfFrame();
  // Rooms count from 1, so the last one equals the size of the configuration.
  for (size_t room = 1; room <= JsonLoader::loadingEngine().RoomConfig.size(); ++room) {
    SetPrizeImage(std::to_string(room));
  }
  co_await EndOfFrame();
  if (AssetsManager::IsBundleReady(AssetsNames::expbar)) XpBar->StartBundleAnimation();
}

void LobbyLogic::UnloadBundles(const std::string& nextScene) {
  for (const AssetsNames name : {AssetsNames::lobby, AssetsNames::expbar, AssetsNames::infopopup}) {
    AssetsManager::Unload(name, true);
  }
  // Kept for the Bingo lobby and released on the way to any other scene.
  if (nextScene != Scenes::BingoLobby) AssetsManager::Unload(AssetsNames::flashingcoin, true);
}

void LobbyLogic::TutorialClicked() {
  CreateLoader(GetNode());
  Stage::LoadInBackground(Scenes::Tutorial);
}

void LobbyLogic::GoToBingo() {
  RunState<InAppService>().RestartDownloading();
  SoundManager::StopBackgroundMusic(0.5);
  SceneLoader::ChangeGameChoice(true);
  SceneLoader::LoadLobbyScene();
}

}  // namespace cards
