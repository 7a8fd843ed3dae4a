/*
 * Runs the opening scene: OnCreate keeps the canvas and shows the chosen game's background, then
 * Start sets up the rewarded videos and goes on to the splash.
 */
#include "core/scenes/dont_destroy_scene.h"

#include "core/config/service_settings.h"
#include "core/scenes/scene_loader.h"
#include "platform/sdk/rewarded_video.h"

namespace core {

REGISTER_COMPONENT(DontDestroyScene);

void DontDestroyScene::Declare(Declaration& declare) {
  declare.Field("PokerBackground", PokerBackground);
  declare.Field("BingoBackground", BingoBackground);
}

void DontDestroyScene::OnCreate() {
  // Only the first canvas of the run is kept.
  if (!Shared().DontDestroyCanvas) {
    Shared().DontDestroyCanvas = GetNode();
    GetNode()->KeepAcrossScenes();
  }
  // Must precede IsBingo, which reads the choice loaded here.
  SceneLoader::Init();
  (SceneLoader::IsBingo() ? BingoBackground : PokerBackground)->SetActive(true);
}

void DontDestroyScene::Start() {
  RunState<RewardedVideo>().Initialize(ServiceSettings::Current().advertisingId);
  // Set before the splash loads, so that DivertToFirstScene lets later scenes start.
  SceneLoader::Current().firstSceneLoaded = true;
  SceneLoader::LoadSplashScene();
}

}  // namespace core
