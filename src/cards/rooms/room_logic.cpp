/*
 * Keeps one room's counts of games, wins and medals, and stores the first two as they grow. Init
 * has to run first: it finds the configuration and fills both the counts and the keys that later
 * writes use. The medal count is worked out from the wins and the configured thresholds, so a win
 * passes from the new count to the medals and then to the bar. In the main menu Init goes on to
 * build the tile; in other scenes the bar step finds no text and returns.
 */
#include "cards/rooms/room_logic.h"

#include <limits>

#include "cards/rooms/room_rules.h"
#include "core/config/json_loader.h"
#include "core/events/event_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/scene_loader.h"

namespace cards {
namespace {

int ReadOrCreate(const std::string& key) {
  if (!Preferences::Has(key)) Preferences::SetInt(key, 0);
  return Preferences::GetInt(key);
}

}  // namespace

REGISTER_COMPONENT(RoomLogic);

void RoomLogic::Declare(Declaration& declare) {
  declare.Field("RoomNumber", RoomNumber);
  declare.Field("WarningObject", WarningObject);
  declare.Operation("RoomClick", this, &RoomLogic::RoomClick);
}

void RoomLogic::Init() {
  Config = JsonLoader::loadingEngine().FindRoom<PokerRoomConfig>(RoomNumber);
  // `BuyIn` and the counts keep their defaults here, and with `Config` empty the medal functions
  // answer -1 and 0.
  if (!Config) {
    ErrorManager::ClientError("No config", std::to_string(RoomNumber));
    Preferences::SetInt(JsonLoader::RoomsVersionKey, 0);
    SceneLoader::LoadSplashScene();
    return;
  }
  BuyIn = Config->BuyIn;
  // A store that cannot be written leaves the counts at 0; the report names the room's configuration.
  try {
    ReadProgress();
  } catch (const std::exception& error) {
    ErrorManager::ClientError("Error setting the preference keys",
                              fmt::format("{}: {}. {}", RoomNumber, error.what(), Config->ToString()));
  }
  if (Stage::SceneName() == Scenes::MainMenu) SetUpTile();
}

// All three keys are built before the first read, so a read that throws still leaves later writes
// with the right keys.
void RoomLogic::ReadProgress() {
  GamesPlayedKey = GamesPlayedKeyBuilder(RoomNumber);
  WinsKey = WinsKeyBuilder(RoomNumber);
  RingsKey = RingsKeyBuilder(RoomNumber);
  GamesPlayed = ReadOrCreate(GamesPlayedKey);
  Wins = ReadOrCreate(WinsKey);
  Rings = ReadOrCreate(RingsKey);
}

void RoomLogic::GuardStep(std::string_view message, const std::function<void()>& step) const {
  Guard(message, fmt::format("{}: ", RoomNumber), step);
}

// With thresholds {0, 3, 8}, 5 wins and 1 ring, the step is 8 - 3 = 5 wins wide and 5 - 3 = 2 of
// them are done.
int RoomLogic::NeededWinsForNextRing() const { return Config ? WinsOfStep(Config->Rings, Rings) : -1; }

int RoomLogic::CurrentWinAmount() const { return Config ? WinsInStep(Config->Rings, Rings, Wins) : 0; }

void RoomLogic::SetRingsCount() {
  if (Config) Rings = RingsFor(Config->Rings, Wins);
}

// The stored count comes from the server, with the game's result.
void RoomLogic::UpdateRingsCount() {
  const int before = Rings;
  SetRingsCount();
  if (Rings == before) return;
  MyLogger::Debug(
      fmt::format("Room {0}: <color=#ff00ffff>Won the <b>{1}</b> ring</color>", RoomNumber, Rings));
}

void RoomLogic::PlayGame(int betMultiplier) {
  MyLogger::Clear();
  Preferences::SetInt(PlayerPrefsNames::RoomNumber, RoomNumber);
  Preferences::SetInt(PlayerPrefsNames::RoundNumber, 1);
  Preferences::SetInt(PlayerPrefsNames::BetMultiplier, betMultiplier);
}

// The counts are stored, and a damaged preference may hold the largest number there is: they stay there.
int RoomLogic::CountedOnce(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

void RoomLogic::GameStarted() {
  GamesPlayed = CountedOnce(GamesPlayed);
  Preferences::SetInt(GamesPlayedKey, GamesPlayed);
  EventManager::StopListening(eventNames::PopupClosed, this);
}

void RoomLogic::UpdatePlayerStats(bool isWon) {
  MyLogger::Debug(
      fmt::format("Room {0}: {1}", RoomNumber,
                  isWon ? "<color=#008000ff>Game Won</color>" : "<color=#ff0000ff>Game Lost</color>"));
  if (!isWon) return;
  // The order matters: the rings are computed from the raised `Wins`, and the bar reads both.
  Wins = CountedOnce(Wins);
  Preferences::SetInt(WinsKey, Wins);
  UpdateRingsCount();
  SetProgressBar();
}

}  // namespace cards
