#include "soak/soak.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "bingo/table/bingo_boosts.h"
#include "bingo/table/bingo_game_logic.h"
#include "cards/table/card.h"
#include "cards/table/game_logic.h"
#include "core/events/game_events_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "drive/lobby_steps.h"
#include "drive/play.h"
#include "server/services.h"
#include "soak/comparison.h"

namespace soak {
namespace {

using namespace drive;

constexpr auto PlayAgainButton = "B_PlayAgain";
constexpr auto LobbyButton = "B_Lobby";
constexpr auto PlayButton = "op:RoomPopup.StartRound";
constexpr auto NextBetButton = "op:RoomPopup.NextBet";
constexpr auto ToCardsButton = "op:BingoLobbyLogic.GoToPoker";

constexpr int Level = 15;
// Ten times the dearest stake with room to spare; below the lower figure the player is given the higher.
constexpr int64_t LowChips = 3'000'000;
constexpr int64_t GrantedChips = 20'000'000;
// Enough cards of each of the first three Bingo albums to open the next room, and some left to win.
const std::set<int> OpeningAlbum = {0, 1, 2, 3, 4, 5};
const std::vector<int> AlbumRooms = {6, 1000, 1001, 1002, 1003};

// Longer than a turn, its time bank and the bot's thinking together: the server sends an item by then.
constexpr double StallSeconds = 90;
// Long enough for the client to have heard an item and begun to show it.
constexpr double SettlingSeconds = 1;
// The longest game, three rounds with everything in between, takes a fraction of this.
constexpr double GamePatience = 900;

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

// The card table stands still for the player: every bank card has landed and may be taken.
bool IsCardTableAtRest(Driver& driver, const cards::GameLogic& table) {
  if (!table.IsBankOpen() || !driver.IsShown("PlayerTurnIndicator")) return false;
  return std::ranges::none_of(table.CenterSlots, [](const Ref<Node>& slot) {
    const Ref<cards::Card> card = slot->GetBelow<cards::Card>();
    return !card || card->IsFlipping();
  });
}

// A marks boost's marks are still flying to their squares, and mark them only once they have rested there.
bool AreMarksFlying(const Ref<bingo::BingoBoosts>& bar) {
  return bar && std::ranges::any_of(bar->GetNode()->Children(), [](const Ref<Node>& child) {
           return child->IsActive() && child->Name().ends_with("(Clone)");
         });
}

bool IsBingoTableAtRest(Driver& driver) {
  const Ref<bingo::BingoGameLogic> table = Find<bingo::BingoGameLogic>("Canvas");
  return table && CanTakeBall(driver) && !AreMarksFlying(table->PlayerBoosts) &&
         !AreMarksFlying(table->OpponentBoosts);
}

double TurnClockStart(const server::TableView& view) {
  for (auto item = view.events.rbegin(); item != view.events.rend(); ++item) {
    if (item->Has("serverTime")) return item->DoubleOr("serverTime");
  }
  return 0;
}

// The latest items, which tell what the table was showing when it differed.
std::vector<std::string> WithLastItems(Differences differences, const server::TableView& view) {
  constexpr size_t Shown = 3;
  for (size_t item = view.events.size() - std::min(Shown, view.events.size()); item < view.events.size();
       ++item)
    differences.push_back(fmt::format("item {}: {}", item + 1, view.events[item].Dump()));
  return differences;
}

bool HasTimedOut(const server::TableView& view) {
  return std::ranges::any_of(view.events, [](const Json& item) {
    return item.Dump().find(R"("cause":"timeout")") != std::string::npos;
  });
}

}  // namespace

std::string RoomsLine(const Figures& figures) {
  std::string line = "soak rooms:";
  for (const auto& [room, games] : figures.gamesByRoom) line += fmt::format(" {}:{}", room, games);
  return line;
}

std::string FiguresLine(const Figures& figures) {
  return fmt::format(
      "soak: {} games, {} faults, {} failures, {} turns compared, {} own moves, {} left, {:.0f} simulated s, "
      "{:.0f} real s",
      figures.games, figures.faults, figures.failures, figures.comparedTurns, figures.ownMoves,
      figures.gamesLeft, figures.simulatedSeconds, figures.realSeconds);
}

// Another stream than the schedule's, so that a change to the one leaves the other as it was.
constexpr uint64_t MovesStream = 0x9e3779b97f4a7c15;
constexpr uint64_t FaultsStream = 0xc2b2ae3d27d4eb4f;
constexpr uint64_t DamageStream = 0x165667b19e3779f9;

Soak::Soak(SoakOptions options)
    : options_(std::move(options)),
      schedule_(options_.seed, options_.rooms),
      moves_(options_.seed ^ MovesStream),
      faults_(options_.seed ^ FaultsStream),
      damage_(options_.seed ^ DamageStream) {
  if (options_.hasDamage) {
    if (!options_.dataFolder.empty()) throw std::invalid_argument("a damaged run makes its own data folder");
    options_.dataFolder = enclosure_.emplace().DataFolder();
  }
  if (options_.dataFolder.empty()) options_.dataFolder = ownFolder_.emplace().Path();
  Settings settings;
  settings.dataFolder = options_.dataFolder;
  settings.seed = options_.seed;
  driver_ = std::make_unique<Driver>(settings);
  if (options_.hasFaults || options_.hasDamage)
    driver_->Network().SetFaultSource([this](const server::Request& request) {
      server::Fault fault = options_.hasFaults ? faults_.Next(request) : server::Fault();
      // A reply that a fault has not already replaced may also be damaged.
      server::Fault damage = options_.hasDamage ? damage_.Next(request) : server::Fault();
      if (!fault.edit) fault.edit = std::move(damage.edit);
      return fault;
    });
}

Soak::~Soak() = default;

Figures Soak::Run(std::ostream& out) {
  startedAt_ = std::chrono::steady_clock::now();
  simulatedStart_ = Services().Now();
  const auto takeTime = [&] {
    figures_.ownMoves = moves_.OwnMoves();
    figures_.gamesLeft = moves_.GamesLeft();
    figures_.faults = faults_.Count() + damage_.Count();
    figures_.simulatedSeconds = Services().Now().SecondsSince(simulatedStart_);
    figures_.realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
  };
  try {
    SetUpPlayer();
    faults_.SetOn(true);
    if (options_.hasDamage) StartWatching();
    for (gameNumber_ = 1; gameNumber_ <= options_.games; ++gameNumber_) {
      if (options_.hasDamage) {
        PlayDamagedGame(schedule_.Next());
      } else {
        PlayGame(schedule_.Next());
      }
      ++figures_.games;
      ++figures_.gamesByRoom[plan_.room];
      // Nothing here reads the link's record of requests, which would grow with every game.
      driver_->Network().ClearRequests();
      if (options_.afterEachGame) options_.afterEachGame(figures_.games);
    }
    gameNumber_ = options_.games;
    // Once the faults stop, the way back to the lobby is open.
    faults_.SetOn(false);
    LeaveToLobby();
  } catch (const std::exception& error) {
    ++figures_.failures;
    out << fmt::format("kestrune-soak: game {} of {} failed, seed {}, room {}{}: {}\n", gameNumber_,
                       options_.games, options_.seed, plan_.room, plan_.isPlayAgain ? " (played again)" : "",
                       error.what())
        << driver_->Situation() << '\n';
    if (options_.hasFaults) out << "latest faults:" << Listed(faults_.Latest()) << '\n';
    if (options_.hasDamage) out << "latest damage:" << Listed(damage_.Latest()) << '\n';
    // As a journey does, it leaves a picture of the failure when KESTRUNE_SHOTS names a folder.
    if (const char* shots = std::getenv("KESTRUNE_SHOTS")) {
      const FilePath picture =
          FilePath(shots) / fmt::format("soak-{}-game{}.png", options_.seed, gameNumber_);
      driver_->Shot(picture, 1280, 720);
      out << "picture: " << picture.string() << '\n';
    }
  }
  takeTime();
  return figures_;
}

void Soak::ReportCrash(const char* what) const {
  std::fprintf(stderr, "kestrune-soak: %s in game %d of %d, seed %llu, room %d\nlast commands:", what,
               gameNumber_, options_.games, static_cast<unsigned long long>(options_.seed), plan_.room);
  for (const std::string& command : driver_->LastCommands()) std::fprintf(stderr, " %s;", command.c_str());
  std::fprintf(stderr, "\n");
}

void Soak::SetUpPlayer() {
  SignUp(*driver_, "Soak");
  SettleInLobby(*driver_);
  OpenEveryRoom();
  ReloadLobby();
  CheckLobby();
}

void Soak::OpenEveryRoom() {
  const std::string id = core::PlayerStats::Id();
  playerId_ = id;
  isGivingWayRoomComplete_ = false;
  Services().ChangeAccount(id, [](server::Account& account) {
    for (const int room : {1000, 1001, 1002}) account.rooms[room].album = OpeningAlbum;
  });
  Services().Grant(id, "tutorials");
  Services().Grant(id, "level", std::to_string(Level));
  Services().Grant(id, "chips", std::to_string(GrantedChips));
}

void Soak::PlayGame(GamePlan plan) {
  plan_ = plan;
  const bool canPlayAgain = plan.isPlayAgain && driver_->IsUsable(PlayAgainButton) && HasChipsToSpare();
  if (canPlayAgain) {
    PlayAgain();
  } else {
    plan_.isPlayAgain = false;
    PrepareFor(plan.room);
    EnterRoom(plan);
  }
  moves_.NewGame();
  try {
    PlayToEndPopup(*driver_, GamePatience, [this] { return Watch(); });
  } catch (const LeftTheTable&) {
    return CheckLeftGame();
  }
  CheckGameEnd();
}

void Soak::CheckLeftGame() {
  if (!IsChecking()) return;
  SettleInLobby(*driver_);
  const std::optional<server::TableView> view = Table();
  if (!view || !view->isOver) throw SoakFailure("the player left, but the server's table goes on");
  if (view->isWon) throw SoakFailure("the player left, but the server has the player win");
  CheckLobby();
}

void Soak::PlayAgain() {
  driver_->Tap(PlayAgainButton);
  driver_->UntilGone(PlayAgainButton);
}

void Soak::EnterRoom(const GamePlan& plan) {
  if (IsBingoRoom(plan.room)) return EnterBingoRoom(*driver_, plan.room);
  OpenRoom(*driver_, plan.room);
  for (int step = 0; step < plan.betSteps && driver_->IsUsable(NextBetButton); ++step) {
    driver_->Tap(NextBetButton);
    driver_->Wait(0.2);
  }
  driver_->Tap(PlayButton);
  driver_->UntilScene(core::Scenes::Transition);
  driver_->Until([] { return Stage::SceneName() != core::Scenes::Transition; }, "the table");
}

void Soak::PrepareFor(int room) {
  LeaveToLobby();
  if (!HasChipsToSpare()) {
    driver_->Grant("chips", std::to_string(GrantedChips));
    SettleInLobby(*driver_);
    CheckLobby();
  }
  if (room == SuccessorRoom && !isGivingWayRoomComplete_) CompleteGivingWayRoom();
  ReachLobbyOf(room);
}

void Soak::LeaveToLobby() {
  driver_->MakeCurrent();
  if (core::SceneLoader::IsInLobby()) return;
  driver_->TapWhenUsable(LobbyButton);
  SettleInLobby(*driver_);
  CheckLobby();
}

void Soak::ReachLobbyOf(int room) {
  const bool isInBingo = driver_->Scene() == core::Scenes::BingoLobby;
  if (IsBingoRoom(room) == isInBingo) return;
  if (isInBingo) {
    driver_->TapWhenUsable(ToCardsButton);
    driver_->UntilScene(core::Scenes::MainMenu);
    SettleInLobby(*driver_);
  } else {
    SwitchToBingo(*driver_);
  }
}

void Soak::ReloadLobby() {
  core::SceneLoader::LoadSplashScene();
  driver_->Step();
  SettleInLobby(*driver_);
}

// Its last medal makes the room give way, which only a dozen wins would do in play.
void Soak::CompleteGivingWayRoom() {
  Services().ChangeAccount(core::PlayerStats::Id(), [](server::Account& account) {
    server::RoomProgress& progress = account.rooms[GivingWayRoom];
    progress.gamesPlayed = std::max(progress.gamesPlayed, 12);
    progress.wins = std::max(progress.wins, 12);
    progress.rings = std::max(progress.rings, 3);
  });
  isGivingWayRoomComplete_ = true;
  ReloadLobby();
}

bool Soak::Watch() {
  driver_->MakeCurrent();
  const std::optional<server::TableView> view = Table();
  if (!view) return false;
  if (view->gameId != watchedGame_) {
    watchedGame_ = view->gameId;
    heardItems_ = comparedItems_ = 0;
    clientItems_ = 0;
  }
  if (view->events.size() != heardItems_) {
    heardItems_ = view->events.size();
    lastItemAt_ = RunSeconds();
  } else if (view->isStarted && !view->isOver && RunSeconds() - lastItemAt_ > StallSeconds) {
    throw SoakFailure(fmt::format("stalled: the server has sent no item for {:.0f} s", StallSeconds));
  }
  if (!view->isOver && !view->isMyTurn && IsChecking()) CompareOpponentsTurn(*view);
  if (view->isOver || !view->isMyTurn) return false;

  const Ref<cards::TableLogic> table = cards::TableLogic::Current();
  if (!table || table->IsRoundEnded() || !cards::TableLogic::IsPlayerTurn() ||
      table->gameEventsManager->HeardItems() < static_cast<int>(view->events.size()) ||
      !table->gameEventsManager->EvenetsList().empty())
    return false;
  const Ref<cards::GameLogic> cardTable = Find<cards::GameLogic>("Canvas");
  if (cardTable ? !IsCardTableAtRest(*driver_, *cardTable) : !IsBingoTableAtRest(*driver_)) return false;
  if (comparedItems_ != view->events.size() && !IsChecking()) {
    comparedItems_ = view->events.size();
    moves_.NewTurn();
  } else if (comparedItems_ != view->events.size()) {
    Differences differences = cardTable ? CompareCardTable(*view) : CompareBingoTable(*view);
    if (!cardTable) std::ranges::copy(CompareBoostBar(*view), std::back_inserter(differences));
    comparedItems_ = view->events.size();
    ++figures_.comparedTurns;
    if (!differences.empty())
      Fail(fmt::format("the table differs after item {}", comparedItems_), differences);
    CheckErrors();
    moves_.NewTurn();
  }
  return moves_.Act(*driver_);
}

// While the opponent thinks, the bank shows what the player's move drew, which a quick opponent may take
// before the player's next turn.
void Soak::CompareOpponentsTurn(const server::TableView& view) {
  const Ref<cards::GameLogic> table = Find<cards::GameLogic>("Canvas");
  if (!table) return;
  // A reply that is late or lost leaves the client behind the server until it polls again, so the client's
  // moment of hearing the last item counts, not the server's of sending it.
  const int heard = table->gameEventsManager->HeardItems();
  if (heard != clientItems_) {
    clientItems_ = heard;
    clientItemAt_ = RunSeconds();
  }
  if (comparedItems_ == view.events.size() || heard < static_cast<int>(view.events.size()) ||
      RunSeconds() - std::max(lastItemAt_, clientItemAt_) < SettlingSeconds)
    return;
  // The animations that the last item began, such as a bomb's, end before the turn's clock starts. The
  // opponent's detonation keeps its turn and its clock, and the opponent waits for the blast instead.
  if (Services().Now().Milliseconds() < TurnClockStart(view) + SettlingSeconds * 1000) return;
  if (view.events.back().Dump().find(R"("action":"detonate")") != std::string::npos) return;
  if (table->IsRoundEnded() || cards::TableLogic::IsPlayerTurn() || table->IsShowingItem() ||
      !table->gameEventsManager->EvenetsList().empty())
    return;
  const bool isBankAtRest = std::ranges::all_of(table->CenterSlots, [](const Ref<Node>& slot) {
    const Ref<cards::Card> card = slot->GetBelow<cards::Card>();
    return card && !card->IsFlipping();
  });
  if (!isBankAtRest) return;
  comparedItems_ = view.events.size();
  ++figures_.comparedTurns;
  const Differences differences = CompareCardTable(view);
  if (!differences.empty())
    Fail(fmt::format("the table differs after item {}", comparedItems_), WithLastItems(differences, view));
}

void Soak::CheckGameEnd() {
  if (!IsChecking()) return;
  CheckErrors();
  const std::optional<server::TableView> view = Table();
  if (!view) throw SoakFailure("the server has no table for the player");
  if (!view->isOver) throw SoakFailure("the game's last popup shows, but the server's table is not over");
  if (HasTimedOut(*view)) throw SoakFailure("a side ran out of time");
  // The balance is compared in the lobby: chips won on the table show only with the next user data.
  const Differences differences = view->isBingo ? CompareBingoTable(*view) : CompareCardTable(*view);
  if (!differences.empty()) Fail("the finished table differs", differences);
}

void Soak::CheckLobby() {
  if (!IsChecking()) return;
  CheckErrors();
  const Differences differences = CompareAccount(Account(), AlbumRooms);
  if (!differences.empty()) Fail("the lobby differs from the account", differences);
}

void Soak::CheckErrors() {
  std::vector<std::string> unexpected;
  for (; errorsSeen_ < driver_->Errors().size(); ++errorsSeen_) {
    const ErrorRecord& error = driver_->Errors()[errorsSeen_];
    unexpected.push_back("error record: " + error.message + " | " + error.details);
  }
  for (; engineErrorsSeen_ < driver_->EngineErrors().size(); ++engineErrorsSeen_) {
    const ErrorRecord& error = driver_->EngineErrors()[engineErrorsSeen_];
    // What the engine records of a transfer whose connection broke, as the faults break some.
    if (options_.hasFaults && error.message == "no response headers.") continue;
    unexpected.push_back("engine: " + error.message + " | " + error.details);
  }
  if (!unexpected.empty()) Fail("an unexpected error", unexpected);
}

void Soak::Fail(const std::string& what, const std::vector<std::string>& differences) const {
  throw SoakFailure(what + Listed(differences));
}

server::Services& Soak::Services() { return driver_->Services(); }

server::Account Soak::Account() {
  driver_->MakeCurrent();
  return Services().FindAccount(core::PlayerStats::Id()).value();
}

std::optional<server::TableView> Soak::Table() {
  driver_->MakeCurrent();
  return Services().FindTable(core::PlayerStats::Id());
}

bool Soak::HasChipsToSpare() { return Account().balance >= LowChips; }

}  // namespace soak
