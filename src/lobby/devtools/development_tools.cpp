/*
 * Three separate components for trying things out: one clears the player's session and quits, one
 * opens two popups on a timer, and one sets the turn flag of the table. They share no state and do
 * not call each other.
 */
#include "lobby/devtools/development_tools.h"

#include "core/config/version_manager.h"
#include "core/events/table_state.h"
#include "core/log/my_logger.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "platform/sdk/social_network.h"

namespace lobby {

REGISTER_COMPONENT(StagingResetUser);
REGISTER_COMPONENT(Testing);
REGISTER_COMPONENT(PrefabsScene);

void StagingResetUser::Declare(Declaration& declare) {
  declare.Operation("ResetUser", this, &StagingResetUser::ResetUser);
  declare.Operation("ReloadSplash", this, &StagingResetUser::ReloadSplash);
  declare.Operation("ClearConsole", this, &StagingResetUser::ClearConsole);
}

void StagingResetUser::Start() {
  if (Build().isEditor || VersionManager::IsDevelopmentBuild()) {
    GetNode()->SetScale(1);
  } else {
    GetNode()->Destroy();
  }
}

// Quitting comes last, so that this run does not go on with the state that has just been cleared.
void StagingResetUser::ResetUser() {
  RunState<SocialNetwork>().LogOut();
  Preferences::RemoveAll();
  PlayerStats::Reset();
  MyLogger::Debug("ResetCache");
  QuitApplication();
}

void StagingResetUser::ReloadSplash() { SceneLoader::LoadSplashScene(); }

void Testing::Start() {
  Show("Prefabs/RoundEnd/GameEnded");
  Run(ShowLevelUpSoon());
}

// A routine, so that Start returns at once. Nothing here closes the first popup before the second
// one opens.
Routine Testing::ShowLevelUpSoon() {
  co_await Seconds(3);
  Show("Prefabs/RoundEnd/LevelUp");
}

void Testing::Show(const std::string& resource) {
  const Ref<Node> popup = Resources().LoadTemplate(resource).Create(GetNode());
  // Puts the popup at this node's origin, whatever position the template brings.
  popup->SetPosition({});
}

void PrefabsScene::Start() { TableState::Current().IsPlayerTurn = true; }

}  // namespace lobby
