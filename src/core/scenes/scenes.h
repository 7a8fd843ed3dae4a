// The names and build numbers of the scenes that ship with the game.
#pragma once

#include <string>
#include <vector>

namespace core {

namespace Scenes {

inline constexpr auto DontDestroyCanvas = "DontDestroyCanvas";
inline constexpr auto Splash = "Splash";
inline constexpr auto SplashBingo = "SplashBingo";
inline constexpr auto Login = "Login";
inline constexpr auto LoginBingo = "LoginBingo";
inline constexpr auto MainMenu = "MainMenu";
inline constexpr auto Tutorial = "Tutorial";
inline constexpr auto Transition = "Transition";
inline constexpr auto Game = "Game";
inline constexpr auto Blast = "Blast";
inline constexpr auto BingoLobby = "BingoLobby";
inline constexpr auto BingoGame = "BingoGame";
inline constexpr auto BingoTutorial = "BingoTutorial";
// Samples of popups and table pieces; it opens only in development builds.
inline constexpr auto Prefabs = "Prefabs";

inline std::vector<std::string> InBuildOrder() {
  return {DontDestroyCanvas, Splash, SplashBingo, Login,      LoginBingo, MainMenu,     Tutorial,
          Transition,        Game,   Blast,       BingoLobby, BingoGame,  BingoTutorial};
}

}  // namespace Scenes

namespace ScenesNumbers {

inline constexpr int DontDestroyCanvas = 0;
inline constexpr int Splash = 1;
inline constexpr int SplashBingo = 2;
inline constexpr int Login = 3;
inline constexpr int LoginBingo = 4;
inline constexpr int MainMenu = 5;
inline constexpr int Tutorial = 6;
inline constexpr int Transition = 7;
inline constexpr int Game = 8;
inline constexpr int Blast = 9;

}  // namespace ScenesNumbers
}  // namespace core
