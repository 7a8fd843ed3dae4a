/*
 * Turns the server's location word into an enum once, when a banner is built, and later tests the
 * active scene's name against that enum.
 */
#include "core/assets/banner_model.h"

#include "core/scenes/scenes.h"

namespace core {
namespace {

using ShowLocations = BannerModel::ShowLocations;

ShowLocations LocationNamed(std::string_view name) {
  if (EqualsIgnoringCase(name, "bingo")) return ShowLocations::bingo;
  if (EqualsIgnoringCase(name, "poker")) return ShowLocations::poker;
  return ShowLocations::general;
}

}  // namespace

BannerModel::BannerModel(int id, std::string assetBundle, int priority, int position,
                         std::string_view showLocation, int version, std::string afterRoom)
    : Id(id),
      AssetBundleName(std::move(assetBundle)),
      Priority(priority),
      Position(position),
      Version(version),
      ShowLocation(LocationNamed(showLocation)),
      AfterRoom(std::move(afterRoom)) {}

// Bingo and poker banners each fit two scenes. A poker banner, for example, passes in Scenes::Game
// and fails in Scenes::BingoLobby, while a general one passes whatever the scene is.
bool BannerModel::IsCurrentLocationValid(std::string_view activeScene) const {
  if (ShowLocation == ShowLocations::bingo)
    return activeScene == Scenes::BingoLobby || activeScene == Scenes::BingoGame;
  if (ShowLocation == ShowLocations::poker)
    return activeScene == Scenes::MainMenu || activeScene == Scenes::Game;
  return true;
}

}  // namespace core
