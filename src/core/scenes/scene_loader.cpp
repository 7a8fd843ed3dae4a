/*
 * Keeps the choice between Bingo and cards in memory and in the preferences, and picks each
 * destination's scene by it. Init must run before the choice is used. The loads log where they go;
 * the asynchronous ones hand back a SceneLoad, through which the caller allows the activation.
 */
#include "core/scenes/scene_loader.h"

#include "core/log/error_manager.h"
#include "core/session/player_prefs_names.h"

namespace core {
namespace {

// Both differ from 0, which stands for no choice.
constexpr int BingoChoice = 1;
constexpr int CardsChoice = 2;

const char* GameName() { return SceneLoader::IsBingo() ? "bingo" : "poker"; }

// Logs where the player is going, and gives the chosen game's scene.
const char* Choose(std::string_view destination, const char* cardsScene, const char* bingoScene) {
  ErrorManager::ClientLog(fmt::format("Go to {} {}", GameName(), destination));
  return SceneLoader::IsBingo() ? bingoScene : cardsScene;
}

}  // namespace

void SceneLoader::Init() {
  Current().PlayerGameChoice = Preferences::GetInt(PlayerPrefsNames::PlayerLobbyChoice);
  // Goes through ChangeGameChoice, so the default is stored and the next run finds it.
  if (Current().PlayerGameChoice == 0) ChangeGameChoice(DefaultGameChoice);
}

void SceneLoader::ChangeGameChoice(bool isBingo) {
  // Set before the log line, because GameName reads it.
  Current().PlayerGameChoice = isBingo ? BingoChoice : CardsChoice;
  Preferences::SetInt(PlayerPrefsNames::PlayerLobbyChoice, Current().PlayerGameChoice);
  ErrorManager::ClientLog(fmt::format("Switch game choice to {}", GameName()));
}

// A choice still at 0 gives false, so it counts as cards.
bool SceneLoader::IsBingo() { return Current().PlayerGameChoice == BingoChoice; }

void SceneLoader::LoadSplashScene() { Stage::Load(Choose("splash", Scenes::Splash, Scenes::SplashBingo)); }

void SceneLoader::LoadLobbyScene() { Stage::Load(Choose("lobby", Scenes::MainMenu, Scenes::BingoLobby)); }

SceneLoad SceneLoader::LoadLobbySceneAsync() {
  return Stage::LoadInBackground(Choose("lobby async", Scenes::MainMenu, Scenes::BingoLobby));
}

SceneLoad SceneLoader::LoadLoginSceneAsync() {
  return Stage::LoadInBackground(Choose("login async", Scenes::Login, Scenes::LoginBingo));
}

// Compares with both games' scenes, so the result does not depend on the current choice.
bool SceneLoader::IsInSplash() {
  return Stage::SceneName() == Scenes::Splash || Stage::SceneName() == Scenes::SplashBingo;
}

bool SceneLoader::IsInLobby() {
  return Stage::SceneName() == Scenes::MainMenu || Stage::SceneName() == Scenes::BingoLobby;
}

// True means that another scene is being loaded and the caller has to stop.
// DontDestroyScene::Start sets the flag, after which this returns false.
bool SceneLoader::DivertToFirstScene() {
  if (Current().firstSceneLoaded) return false;
  Stage::Load(Scenes::DontDestroyCanvas);
  return true;
}

}  // namespace core
