#include "soak/soak.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <set>
#include <utility>

#include "bingo/table/bingo_boosts.h"
#include "bingo/table/bingo_game_logic.h"
#include "cards/table/card.h"
#include "cards/table/game_logic.h"
#include "core/events/game_events_manager.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "drive/lobby_steps.h"
#include "drive/play.h"
#include "platform/sdk/stand_in/sdk_storage.h"
#include "server/direct_network.h"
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
constexpr auto ReconnectButton = "op:NoConnection.ReconnectButtonAction";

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
// Once the trouble stops, a player finds the way back to a lobby within this much game time.
constexpr double DeadEndSeconds = 120;
// How long after the way back the game may still report trouble of before, as its requests come back.
constexpr double GraceSeconds = 30;
// The shortest token that is looked for in the logs: anything shorter could turn up by chance.
constexpr size_t ShortestToken = 16;
constexpr size_t TokensKept = 16;

// What leads back towards a lobby from wherever the player is, in the order to try them: first what covers
// the screen, then the ways out of a finished game, then the ways out of a store, a popup or a table.
const std::vector<std::string>& WaysBack() {
  static const std::vector<std::string> targets = {
      "op:NoConnection.ReconnectButtonAction",
      "op:SdkSheet.Decline",
      "op:ExitGame.Restart",
      "op:UnderMaintenance.TryAgain",
      "B_Stay",
      "op:StorePopups.CloseFailPopup",
      "op:StorePopups.FinishedPurchase",
      "op:StorePopups.FinishedBoostsPurchase",
      "op:RateUs.NotNow",
      "B_QuitContinue",
      "B_Continue",
      "op:GameActions.ClosePopUpWithCoins",
      "B_Lobby",
      "op:BingoGameEndedPopup.NextRoomUnlockedClick",
      "op:BlastGameOverPanel.BackToLobby",
      "op:BlastScene.BackToLobby",
      "op:TutorialSceneLogic.BackToLobby",
      "op:StoreLogic.StoreClose",
      "op:BoostStoreLogic.StoreClose",
      "op:RoomPopup.ClosePopup",
      "op:InsufficientBalance.Close",
      "op:PersonalOfferPopup.Close",
      "op:InAppPopup.Close(true)",
      "op:BingoLobbyBonusesButton.CloseTray",
      "B_CloseAlbum",
      "B_CloseRoom",
      "B_CloseMenu",
      "ExitButton",
      "op:GameMenu.ShowQuitPopup",
      "B_Close",
      "MenuButton",
      // After a start with damaged stores: a round end or a tutorial that lost its way, and a player asked
      // to sign in again.
      "op:TutorialSceneLogic.BackToLobby(EndingPopup)",
      "op:BingoChest.SkipPressed",
      "op:RoundEndManager.SkipPressed",
      "op:UserPopup.PlayAsGuest",
  };
  return targets;
}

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

// The record of a request given up after its resends: its address, and the code of the failure.
bool IsGivenUp(const ErrorRecord& error) {
  return error.message.starts_with(server::DirectNetwork::BaseUrl()) && !error.details.empty() &&
         std::ranges::all_of(error.details,
                             [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool HasQuit(const server::TableView& view, std::string_view cause) {
  const std::string wanted = fmt::format(R"("cause":"{}")", cause);
  return std::ranges::any_of(view.events,
                             [&](const Json& item) { return item.Dump().find(wanted) != std::string::npos; });
}

}  // namespace

std::string RoomsLine(const Figures& figures) {
  std::string line = "soak rooms:";
  for (const auto& [room, games] : figures.gamesByRoom) line += fmt::format(" {}:{}", room, games);
  return line;
}

std::string FaultsLine(const Figures& figures) {
  std::vector<std::string> kinds;
  for (const auto& [kind, count] : figures.faultsByKind) kinds.push_back(fmt::format("{} {}", kind, count));
  return "soak faults: " + (kinds.empty() ? std::string("none") : fmt::format("{}", fmt::join(kinds, ", ")));
}

std::string FiguresLine(const Figures& figures) {
  return fmt::format(
      "soak: {} games, {} faults, {} failures, {} turns compared, {} own moves, {} left, {} wild spells, "
      "{:.0f} simulated s, {:.0f} real s",
      figures.games, figures.faults, figures.failures, figures.comparedTurns, figures.ownMoves,
      figures.gamesLeft, figures.wildSpells, figures.simulatedSeconds, figures.realSeconds);
}

// Another stream than the schedule's, so that a change to the one leaves the other as it was.
constexpr uint64_t MovesStream = 0x9e3779b97f4a7c15;
constexpr uint64_t FaultsStream = 0xc2b2ae3d27d4eb4f;
constexpr uint64_t DamageStream = 0x165667b19e3779f9;
constexpr uint64_t MishapsStream = 0x85ebca6b27d4eb2f;
constexpr uint64_t PressesStream = 0x27d4eb2f165667c5;

Soak::Soak(SoakOptions options)
    : options_(std::move(options)),
      schedule_(options_.seed, options_.rooms),
      moves_(options_.seed ^ MovesStream),
      faults_(options_.seed ^ FaultsStream),
      damage_(options_.seed ^ DamageStream),
      mishaps_(options_.seed ^ MishapsStream),
      presses_(options_.seed ^ PressesStream) {
  Settings settings;
  if (!options_.contentFolder.empty()) settings.contentFolder = options_.contentFolder;
  if (options_.hasDamage) {
    if (!options_.dataFolder.empty()) throw std::invalid_argument("a damaged run makes its own data folder");
    enclosure_.emplace(settings.contentFolder);
    options_.dataFolder = enclosure_->DataFolder();
    settings.contentFolder = enclosure_->ContentFolder();
  }
  if (options_.dataFolder.empty()) options_.dataFolder = ownFolder_.emplace().Path();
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
  driver_->GetWorld()->SetStepHook([this](const std::function<void()>& step) {
    BeforeStep();
    step();
  });
  driver_->SetLogWatch([this](std::string_view line) { WatchForTokens(line); });
}

// The hooks reach into members that go before the driver does.
Soak::~Soak() {
  driver_->GetWorld()->SetStepHook({});
  driver_->SetLogWatch({});
}

Figures Soak::Run(std::ostream& out) {
  startedAt_ = std::chrono::steady_clock::now();
  simulatedStart_ = Services().Now();
  const auto takeTime = [&] {
    figures_.ownMoves = moves_.OwnMoves();
    figures_.gamesLeft = moves_.GamesLeft();
    figures_.faults = faults_.Count() + mishaps_.Count() + damage_.Count();
    figures_.faultsByKind.clear();
    for (const auto& [kind, count] : faults_.CountByKind()) figures_.faultsByKind[Describe(kind)] = count;
    for (const auto& [kind, count] : mishaps_.CountByKind()) figures_.faultsByKind[Describe(kind)] = count;
    figures_.wildSpells = presses_.Spells();
    figures_.wildPresses = presses_.Presses();
    figures_.simulatedSeconds = Services().Now().SecondsSince(simulatedStart_);
    figures_.realSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
  };
  try {
    SetUpPlayer();
    mishaps_.Start(WorldSeconds());
    presses_.Start(WorldSeconds());
    ResumeTrouble();
    if (options_.hasDamage) StartWatching();
    for (gameNumber_ = 1; gameNumber_ <= options_.games; ++gameNumber_) {
      if (options_.hasDamage) {
        PlayDamagedGame(schedule_.Next());
      } else {
        PlayGameThroughTrouble(schedule_.Next());
      }
      ++figures_.games;
      ++figures_.gamesByRoom[plan_.room];
      // A long run stays the size of one game: nothing here reads the link's record of requests, and the
      // error records that the checks have read, or in a damaged run all of them, are let go of.
      driver_->Network().ClearRequests();
      if (!IsChecking()) {
        errorsSeen_ = driver_->Errors().size();
        engineErrorsSeen_ = driver_->EngineErrors().size();
      }
      driver_->ForgetErrors(std::exchange(errorsSeen_, 0), std::exchange(engineErrorsSeen_, 0));
      if (options_.afterEachGame) options_.afterEachGame(figures_.games);
    }
    gameNumber_ = options_.games;
    // Once the faults stop, the way back to the lobby is open.
    ComeBackFromTrouble();
  } catch (const std::exception& error) {
    ++figures_.failures;
    out << fmt::format("kestrune-soak: game {} of {} failed, seed {}, room {}{}: {}\n", gameNumber_,
                       options_.games, options_.seed, plan_.room, plan_.isPlayAgain ? " (played again)" : "",
                       error.what())
        << driver_->Situation() << '\n';
    if (options_.hasFaults) out << "latest faults:" << Listed(faults_.Latest()) << '\n';
    if (options_.hasDamage) out << "latest damage:" << Listed(damage_.Latest()) << '\n';
    if (!trouble_.empty()) out << "trouble under way: " << trouble_ << '\n';
    if (!presses_.Latest().empty()) out << "latest wild presses:" << Listed(presses_.Latest()) << '\n';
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

// A game that a mishap or the player's own presses broke off ends with the way back to a lobby; so does
// trouble on the way to a table, which the player answers as a person would. Without trouble at the table, a
// game that cannot be played to its end is a failure.
void Soak::PlayGameThroughTrouble(GamePlan plan) {
  try {
    PlayGame(plan);
    AtEachGlance();
    return;
  } catch (const BrokenOff&) {
  } catch (const DriveError& error) {
    // The overlay of a lost connection, which the request faults can bring up too, asks for the player.
    if (!isTroubled_ && !driver_->IsShown(ReconnectButton)) throw;
    if (!isTroubled_) trouble_ = error.what();
    forgivenUntil_ = std::numeric_limits<double>::infinity();
  }
  ComeBackFromTrouble();
  ResumeTrouble();
}

void Soak::BeforeStep() {
  const double now = WorldSeconds();
  if (outageEndsAt_ >= 0 && now >= outageEndsAt_) EndOutage();
  if (focusBackAt_ >= 0 && now >= focusBackAt_) {
    focusBackAt_ = -1;
    driver_->Game().SetFocus(true);
  }
  if (const std::optional<Mishap> mishap = mishaps_.Due(now)) Begin(*mishap);
}

// Within a step, before the client's: only what leaves every reference of the soak's good. The client's
// restart waits for the next glance.
void Soak::Begin(const Mishap& mishap) {
  isTroubled_ = true;
  forgivenUntil_ = std::numeric_limits<double>::infinity();
  trouble_ = mishap.Describe();
  isBrokenOff_ = isBrokenOff_ || mishap.IsBreaking();
  const double now = WorldSeconds();
  switch (mishap.kind) {
    case MishapKind::Outage:
      driver_->Network().SetReachable(false);
      outageEndsAt_ = now + mishap.seconds;
      break;
    case MishapKind::ServerRestart:
      driver_->GetWorld()->RestartServices();
      hasServerRestarted_ = true;
      break;
    case MishapKind::ShortAbsence:
      if (focusBackAt_ < 0) driver_->Game().SetFocus(false);
      focusBackAt_ = now + mishap.seconds;
      break;
    case MishapKind::LongAbsence:
      if (focusBackAt_ < 0) driver_->Game().SetFocus(false);
      driver_->GetWorld()->Skip(mishap.seconds);
      focusBackAt_ = WorldSeconds();
      break;
    case MishapKind::ClientRestart:
      isClientRestartDue_ = true;
      break;
  }
}

void Soak::EndOutage() {
  outageEndsAt_ = -1;
  driver_->Network().SetReachable(true);
}

void Soak::StopTrouble() {
  faults_.SetOn(false);
  mishaps_.SetOn(false);
  if (outageEndsAt_ >= 0) EndOutage();
  if (focusBackAt_ >= 0) {
    focusBackAt_ = -1;
    driver_->Game().SetFocus(true);
  }
}

void Soak::ResumeTrouble() {
  faults_.SetOn(true);
  mishaps_.SetOn(options_.hasFaults);
}

// At a moment when the soak holds no reference into the client: the client's restart, which ends them all,
// and the player's restless presses.
void Soak::AtEachGlance() {
  if (!tokenLine_.empty()) Fail("a token in a log", {tokenLine_});
  if (isClientRestartDue_) {
    isClientRestartDue_ = false;
    driver_->Restart();
  }
  if (!isTroubled_ && !options_.hasDamage && presses_.IsDue(WorldSeconds())) {
    isTroubled_ = isBrokenOff_ = true;
    forgivenUntil_ = std::numeric_limits<double>::infinity();
    trouble_ = "wild presses";
    presses_.Spell(*driver_);
  }
  if (isBrokenOff_) throw BrokenOff{};
}

// The dead end check: with the trouble stopped, the controls on the screen lead back to a settled lobby
// within two minutes of game time. A client that has quit is started again, as its player would.
void Soak::ComeBackFromTrouble() {
  StopTrouble();
  ++figures_.waysBack;
  // A table that the player left by other ways than its menu plays on without it, and may end only after
  // the user data that the lobby reads on the way back.
  const std::optional<server::TableView> left = Services().FindTable(playerId_);
  const bool wasTablePlayingOn = left && !left->isOver;
  if (isClientRestartDue_) {
    isClientRestartDue_ = false;
    driver_->Restart();
  }
  const double deadline = WorldSeconds() + DeadEndSeconds;
  while (!TrySettling()) {
    if (WorldSeconds() > deadline) {
      std::vector<std::string> blocked;
      for (const std::string& way : WaysBack()) {
        if (driver_->IsShown(way)) blocked.push_back(way + " " + ReachOf(way).obstacle);
      }
      Fail(fmt::format("a dead end: after {}, no control led back to a lobby within {:.0f} s",
                       trouble_.empty() ? "trouble" : trouble_, DeadEndSeconds),
           blocked);
    }
    if (driver_->Game().IsQuitting()) {
      driver_->Restart();
    } else if (core::SceneLoader::IsInLobby() || !TapWayBack()) {
      driver_->Wait(0.5);
    }
  }
  // What the game reports while troubled, and a little after, as requests of before come back, is its due
  // answer.
  forgivenUntil_ = WorldSeconds() + GraceSeconds;
  isTroubled_ = isBrokenOff_ = false;
  trouble_.clear();
  // The stake of a game that a restarted server lost is given back, and a table that the player left by
  // other ways than its menu plays on without it; what they credit shows with the next user data.
  const std::optional<server::TableView> table = Table();
  const bool isTablePlayingOn = wasTablePlayingOn || (table && !table->isOver);
  if (!std::exchange(hasServerRestarted_, false) && !isTablePlayingOn) CheckLobby();
  CheckPurchases();
}

bool Soak::TapWayBack() {
  driver_->MakeCurrent();
  const auto way =
      std::ranges::find_if(WaysBack(), [&](const std::string& it) { return driver_->IsUsable(it); });
  if (way == WaysBack().end()) return false;
  driver_->Tap(*way);
  driver_->Wait(0.5);
  return true;
}

bool Soak::TrySettling() {
  driver_->MakeCurrent();
  if (!core::SceneLoader::IsInLobby() || driver_->Game().IsQuitting()) return false;
  // A store or popup that the player opened is closed first: the lobby's own popups come after.
  if (TapWayBack()) return false;
  try {
    SettleInLobby(*driver_);
    return true;
  } catch (const DriveError&) {
    return false;
  }
}

double Soak::WorldSeconds() { return Services().Now().SecondsSince(simulatedStart_); }

// Within the client's run: it reads the token that the request engine holds as the line is written, so that a
// line that gives away a token just received is caught too.
void Soak::WatchForTokens(std::string_view line) {
  NoteToken(core::HttpRequestHelper::AccessToken());
  for (const std::string& token : tokens_) {
    if (line.find(token) != std::string_view::npos && tokenLine_.empty()) tokenLine_ = std::string(line);
  }
}

void Soak::NoteToken(const std::string& token) {
  if (token.size() < ShortestToken || std::ranges::find(tokens_, token) != tokens_.end()) return;
  tokens_.push_back(token);
  if (tokens_.size() > TokensKept) tokens_.pop_front();
}

// Each sheet that the player accepted is a transaction that the server has credited, or that the store
// still holds to be delivered again: never lost, and never two for one sale.
void Soak::CheckPurchases() {
  if (!IsChecking()) return;
  std::set<std::string> transactions;
  const server::Account account = Account();
  for (const auto& [transaction, when] : account.Section("purchases").Members())
    transactions.insert(transaction);
  driver_->MakeCurrent();
  LoadSdkState("purchases", [&](const Json& state) {
    for (const Json& pending : state["pending"].Items())
      transactions.insert(pending["transactionId"].AsString());
  });
  if (std::ssize(transactions) != presses_.Sales())
    Fail("a purchase not credited exactly once",
         {fmt::format("{} purchase sheets accepted, {} transactions credited or pending", presses_.Sales(),
                      transactions.size())});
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
  if (isBrokenOff_) throw BrokenOff{};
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
  AtEachGlance();
  driver_->MakeCurrent();
  // The player answers the overlay of a lost connection, as the game asks.
  if (driver_->IsUsable(ReconnectButton)) {
    driver_->Tap(ReconnectButton);
    return true;
  }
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
  // A restarted server has forgotten the table, and a client that was away has left it.
  if (isBrokenOff_) throw BrokenOff{};
  CheckErrors();
  const std::optional<server::TableView> view = Table();
  if (!view) throw SoakFailure("the server has no table for the player");
  if (!view->isOver) throw SoakFailure("the game's last popup shows, but the server's table is not over");
  // A match reply lost and then late can keep the player from its game past the time to join it.
  if (options_.hasFaults && HasQuit(*view, "Did not join")) return;
  // A player whom trouble kept away may run out of time.
  if (!isTroubled_ && HasQuit(*view, "timeout")) throw SoakFailure("a side ran out of time");
  // The balance is compared in the lobby: chips won on the table show only with the next user data.
  const Differences differences = view->isBingo ? CompareBingoTable(*view) : CompareCardTable(*view);
  if (!differences.empty()) Fail("the finished table differs", differences);
}

void Soak::CheckLobby() {
  if (!IsChecking()) return;
  if (isBrokenOff_) throw BrokenOff{};
  CheckErrors();
  const Differences differences = CompareAccount(Account(), AlbumRooms);
  if (!differences.empty()) Fail("the lobby differs from the account", differences);
}

void Soak::CheckErrors() {
  NoteToken(core::PlayerStats::RefToken());
  if (!tokenLine_.empty()) Fail("a token in a log", {tokenLine_});
  std::vector<std::string> unexpected;
  for (; errorsSeen_ < driver_->Errors().size(); ++errorsSeen_) {
    const ErrorRecord& error = driver_->Errors()[errorsSeen_];
    const bool isForgiven = error.at.SecondsSince(simulatedStart_) < forgivenUntil_;
    if (isForgiven || (options_.hasFaults && error.message == "ShowPopup NoConnection")) continue;
    // A request that failed after each of its resends is given up, and its caller never hears of it again:
    // a table whose stream that was stands still, and the player leaves it.
    if (options_.hasFaults && IsGivenUp(error)) {
      isTroubled_ = isBrokenOff_ = true;
      trouble_ = "a request given up: " + error.message;
      forgivenUntil_ = std::numeric_limits<double>::infinity();
      continue;
    }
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
