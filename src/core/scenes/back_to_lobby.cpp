/*
 * Leads the player from a table to the lobby in two steps. GoBackToLobby covers the screen,
 * unloads the table's bundles and asks for fresh user data; SaveDataAndGoToLobby receives the
 * answer. Data that can be applied opens the lobby, and anything else goes to the splash.
 */
#include "core/scenes/back_to_lobby.h"

#include "core/assets/assets_manager.h"
#include "core/events/table_state.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"
#include "core/session/lobby_services.h"
#include "core/session/player_stats.h"
#include "core/session/user_data_downloads.h"
#include "core/sound/sound_manager.h"
#include "platform/io/device.h"

namespace core {
namespace {

constexpr std::string_view TableBundles[] = {"slothighlightanimation",
                                             "handanimations/handanimation_tie",
                                             "handanimations/handanimation_won",
                                             "medals",
                                             "room1",
                                             "game_bankhide",
                                             "game_historyhide",
                                             "game_vsanimation",
                                             "backgroundmusic"};

// False when the text is no user data.
bool TakeUserData(const std::string& text) {
  // The catch spans the whole block, so data that parses but cannot be applied also counts as a
  // failure.
  try {
    const Json userData = Json::Parse(text);
    PlayerStats::Init(userData);
    RefreshPersonalOffers(userData, "SaveDataAndGoToLobby");
    return true;
  } catch (const std::exception& error) {
    MyLogger::Debug(error.what());
    return false;
  }
}

}  // namespace

REGISTER_COMPONENT(BackToLobby);

void BackToLobby::GoBackToLobby(const std::vector<std::string>& neededBundles) {
  // Sets the flag and tests its old value together. Nothing sets it back, so one component serves
  // one departure.
  if (std::exchange(isLeaving_, true)) return;
  RunState<BlastService>().DestroyProgressBar();
  // Goes up before the bundles are unloaded, so that the table is covered while its assets go.
  Resources().LoadTemplate("Prefabs/DarkLoader").Create(Find("Canvas"));

  for (const std::string& name : neededBundles) AssetsManager::Unload(name, true);
  for (const std::string_view name : TableBundles) AssetsManager::Unload(name, true);
  // The table state is shared, so the highlight colours are cleared to fully transparent black.
  TableState::Current().SlotHighlightBackgroundColor = Color{0, 0, 0, 0};
  TableState::Current().SlotHighlightAnimationColor = Color{0, 0, 0, 0};

  HttpRequestHelper::GetUserData({this, &BackToLobby::SaveDataAndGoToLobby});
}

void BackToLobby::SaveDataAndGoToLobby(const std::string& status, const std::string& text) {
  // This and the music stop come before the answer is judged, as both routes leave the table.
  Device::KeepScreenAwake(false);
  SoundManager::StopBackgroundMusic(0.5);

  // The text "null" is valid JSON and would parse without an exception, so it is ruled out by
  // hand.
  const bool isAnswered = status.empty() && !text.empty() && text != "null";
  // TakeUserData changes the player's stats, so it runs only once the answer has passed the test
  // above.
  if (isAnswered && TakeUserData(text)) {
    SceneLoader::LoadLobbySceneAsync().AllowActivation(true);
  } else {
    SceneLoader::LoadSplashScene();
  }
}

}  // namespace core
