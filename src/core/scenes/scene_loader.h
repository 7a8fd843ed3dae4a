// The player's choice of game, and the loading of that game's splash, login and lobby.
#pragma once

#include "core/prelude.h"
#include "core/scenes/scenes.h"

namespace core {

class SceneLoader {
 public:
  // Whether a first start opens Bingo.
  static constexpr bool DefaultGameChoice = false;

  static SceneLoader& Current() { return RunState<SceneLoader>(); }

  // Reads the stored choice, and stores the default when there is none.
  static void Init();
  static void ChangeGameChoice(bool isBingo);
  static bool IsBingo();

  // The one way back to a fresh start.
  static void LoadSplashScene();
  static void LoadLobbyScene();
  static SceneLoad LoadLobbySceneAsync();
  static SceneLoad LoadLoginSceneAsync();

  static bool IsInSplash();
  static bool IsInLobby();

  // The first-scene rule. A controller that needs the persistent objects begins its Start with
  // `if (SceneLoader::DivertToFirstScene()) return;`, which loads their scene if it has not run yet.
  [[nodiscard]] static bool DivertToFirstScene();

  // 1 for Bingo, 2 for cards; 0 until it has been read.
  int PlayerGameChoice = 0;
  // Whether the persistent scene has started in this run.
  bool firstSceneLoaded = false;
};

}  // namespace core
