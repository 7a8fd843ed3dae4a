// Plays seeded games through the driver, by taps and drags, and holds the client to the stand-in's state.
//
// One player reaches every room, is matched with the server's bots and plays whatever the seed picks; now
// and then it presses whatever is in reach. The run stops at the first failure: a crash, a stall, an error
// record, a table or account that differs from the server's, a purchase not credited exactly once, a token in
// a log, or a dead end, where once the trouble stops no control leads back to a lobby within two minutes. Its
// choices come from streams of their own (one for the rooms, one for the moves), so that trouble which a
// later run scripts on the client's link draws from another stream and leaves the games themselves as they
// were.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "drive/driver.h"
#include "server/accounts/account.h"
#include "server/games/table_view.h"
#include "soak/damage.h"
#include "soak/faults.h"
#include "soak/mishaps.h"
#include "soak/moves.h"
#include "soak/presses.h"
#include "soak/schedule.h"

namespace soak {

struct SoakOptions {
  int games = 10;
  uint64_t seed = 1;
  std::vector<int> rooms = AllRooms();
  // A fresh temporary folder when empty.
  drive::FilePath dataFolder;
  // Seeded network faults on the player's link and mishaps of its world, from the first game to the last.
  bool hasFaults = false;
  // Seeded damage to replies and, between runs of the client, to its stored preferences and bundles. Error
  // records and tables that differ are no failures then; a crash, a hang, a dead end or a write outside the
  // data folder are. The run makes a data folder of its own.
  bool hasDamage = false;
  // The game's content; the program's own when empty. A damaged run plays on a copy of its own.
  drive::FilePath contentFolder;
  // Called with the number of games played so far, after each.
  std::function<void(int)> afterEachGame;
};

struct Figures {
  int games = 0;
  // Requests troubled and values damaged on purpose, and mishaps.
  int faults = 0;
  std::map<std::string, int> faultsByKind;
  int failures = 0;
  // Turns compared with the server: the player's, and the opponent's while it thinks.
  int comparedTurns = 0;
  // Moves of the soak's own choosing, and games left through the menu.
  int ownMoves = 0;
  int gamesLeft = 0;
  // Runs of presses on whatever was in reach, and the ways back to a lobby that followed trouble.
  int wildSpells = 0;
  int wildPresses = 0;
  int waysBack = 0;
  std::map<int, int> gamesByRoom;
  double simulatedSeconds = 0;
  double realSeconds = 0;
};

// "soak rooms: 1:20 2:18 ... 1003:19", the games that each room has seen.
std::string RoomsLine(const Figures& figures);
// "soak faults: lost reply 12, ..., server restart 2", the faults of each kind.
std::string FaultsLine(const Figures& figures);
// "soak: 300 games, 41 faults, 0 failures, 4211 turns compared, 1012 own moves, 12 left, 20 wild spells,
// 51234 simulated s, 812 real s"
std::string FiguresLine(const Figures& figures);

// A difference from the server, a stall or an error that the run did not expect.
struct SoakFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A mishap or the player's own presses have broken off what it was doing: it must find its way to a lobby.
struct BrokenOff {};

class Soak {
 public:
  explicit Soak(SoakOptions options);
  ~Soak();

  // Plays the games. A failure is printed with the seed, the game and the last commands.
  Figures Run(std::ostream& out);
  // For a fatal signal: the same report, as far as it can still be made.
  void ReportCrash(const char* what) const;
  // The player's client, whose link a run can script with trouble before it starts.
  drive::Driver& Player() { return *driver_; }

 private:
  void SetUpPlayer();
  void OpenEveryRoom();
  void PlayGame(GamePlan plan);
  void PlayGameThroughTrouble(GamePlan plan);
  void EnterRoom(const GamePlan& plan);
  void PlayAgain();
  void PrepareFor(int room);
  void LeaveToLobby();
  void ReachLobbyOf(int room);
  void ReloadLobby();
  void CompleteGivingWayRoom();

  void BeforeStep();
  void Begin(const Mishap& mishap);
  void EndOutage();
  void StopTrouble();
  void ResumeTrouble();
  void AtEachGlance();
  void ComeBackFromTrouble();
  bool TapWayBack();
  bool TrySettling();
  double WorldSeconds();
  void WatchForTokens(std::string_view line);
  void NoteToken(const std::string& token);

  bool Watch();
  void CompareOpponentsTurn(const server::TableView& view);
  void CheckLeftGame();
  void CheckGameEnd();
  void CheckLobby();
  void CheckErrors();
  void CheckPurchases();
  void Fail(const std::string& what, const std::vector<std::string>& differences) const;
  bool IsChecking() const { return !options_.hasDamage; }

  // The damaged run, in damaged_run.cpp.
  void StartWatching();
  void PlayDamagedGame(GamePlan plan);
  void RunErrand();
  void FindWayToLobby();
  bool TakeWayBack();
  void CheckWritesOutside();
  void RepairPlayer();

  server::Services& Services();
  server::Account Account();
  std::optional<server::TableView> Table();
  bool HasChipsToSpare();

  SoakOptions options_;
  std::optional<drive::TemporaryFolder> ownFolder_;
  std::optional<Enclosure> enclosure_;
  std::unique_ptr<drive::Driver> driver_;
  Schedule schedule_;
  Moves moves_;
  Faults faults_;
  Damage damage_;
  std::optional<FolderWatch> folderWatch_;
  std::unique_ptr<StepWatch> stepWatch_;
  Mishaps mishaps_;
  WildPresses presses_;
  Figures figures_;
  std::chrono::steady_clock::time_point startedAt_;
  drive::DateTime simulatedStart_;

  int gameNumber_ = 0;
  GamePlan plan_;
  bool isGivingWayRoomComplete_ = false;
  std::string playerId_;
  // Where the watch stands in the stream of the player's latest table.
  std::string watchedGame_;
  size_t heardItems_ = 0;
  size_t comparedItems_ = 0;
  double lastItemAt_ = 0;
  // How many of those the client has heard, and when it heard the latest.
  int clientItems_ = 0;
  double clientItemAt_ = 0;
  size_t errorsSeen_ = 0;
  size_t engineErrorsSeen_ = 0;

  // Trouble under way: a mishap or a spell of presses since the player last settled in a lobby. Error records
  // and running out of time are the game's due answers then, not failures.
  bool isTroubled_ = false;
  // Error records made before this moment of the world's clock are forgiven.
  double forgivenUntil_ = 0;
  std::string trouble_;
  bool isBrokenOff_ = false;
  bool isClientRestartDue_ = false;
  bool hasServerRestarted_ = false;
  double outageEndsAt_ = -1;
  double focusBackAt_ = -1;
  // The tokens of late, and the line that gave one away.
  std::deque<std::string> tokens_;
  std::string tokenLine_;
};

}  // namespace soak
