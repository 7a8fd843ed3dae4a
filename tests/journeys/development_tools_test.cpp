// The developers' tools: in a development build they work, and a release build shows none of them.
#include "core/events/table_state.h"
#include "core/session/player_stats.h"
#include "drive/lobby_steps.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace core;

// Runs whole journeys against the client and checks which development controls it offers. Without
// the development flag the requested start scene gives way to the splash and the lobbies show no
// tools; with it, the lobby menu leads to the reset panel and the prefabs scene starts directly.
// Each test builds its own client, since the flag and the start scene are passed at construction.
TEST(DevelopmentTools, AReleaseBuildShowsNone) {
  Client client({.scene = "Prefabs"});
  client.UntilScene("Splash");
  StartInLobby(client);
  for (const char* tool :
       {"DevelopmentControls", "op:LobbyLogic.ShowMenu", "op:StagingResetUser.ResetUser"}) {
    EXPECT_FALSE(client.IsShown(tool)) << tool;
  }
  EXPECT_FALSE(Find("StagingReset"));
  client.Tap("op:LobbyLogic.GoToBingo");
  client.UntilScene("BingoLobby");
  EXPECT_FALSE(client.IsShown("DevelopmentControls"));
}

TEST(DevelopmentTools, TheResetPanelStartsOverKeepingThePlayerOrForgetsItAndQuits) {
  Client client({.isDevelopment = true});
  StartInLobby(client);
  const std::string id = PlayerStats::Id();
  client.Tap("op:LobbyLogic.ShowMenu");
  client.TapWhenUsable("op:StagingResetUser.ReloadSplash");
  client.UntilScene("Splash");
  SettleInLobby(client);
  EXPECT_EQ(PlayerStats::Id(), id);

  client.Tap("op:LobbyLogic.ShowMenu");
  client.TapWhenUsable("op:StagingResetUser.ResetUser");
  EXPECT_TRUE(Application::Current().IsQuitting());
  // The preference must already be empty here, so the equal id after the restart cannot have been
  // read back from it.
  EXPECT_TRUE(client.Pref(PlayerStats::IdKey).IsNull());

  // The stand-in gives the device its guest back.
  client.Restart();
  SettleInLobby(client);
  EXPECT_EQ(PlayerStats::Id(), id);
}

TEST(DevelopmentTools, ThePrefabsSceneShowsTheRoundEndPopupsWithoutAServer) {
  Client client({.isDevelopment = true, .scene = "Prefabs"});
  client.UntilScene("Prefabs");
  client.Wait(1);
  EXPECT_TRUE(TableState::Current().IsPlayerTurn);
  EXPECT_TRUE(Find("GameEnded(Clone)"));
  client.Snap("prefabs-scene");
  client.Wait(3);
  EXPECT_TRUE(Find("LevelUp(Clone)"));
}

}  // namespace
}  // namespace support
