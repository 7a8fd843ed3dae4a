/*
 * Offers quitting and restarting as named operations; a restart goes through the splash without
 * ending the application.
 */
#include "core/scenes/exit_game.h"

#include "core/scenes/scene_loader.h"

namespace core {

REGISTER_COMPONENT(ExitGame);

void ExitGame::Declare(Declaration& declare) {
  declare.Operation("Quit", Quit);
  declare.Operation("Restart", Restart);
}

void ExitGame::Quit() { QuitApplication(); }

void ExitGame::Restart() { SceneLoader::LoadSplashScene(); }

}  // namespace core
