/*
 * Sets up the card table when the scene starts, passes each event of the game's stream to its
 * handler and closes the round. `Start` depends on its order: the room's art comes before the drag
 * statics, which take colours from it, and the room's configuration comes before the card
 * generator and the search for a game. After that `PlayEvent` drives the table, with short
 * handlers acting at once and the longer effects running as coroutines. A normal end and a quit
 * meet in `RoundEnded`, which stops play, settles the score and starts the closing animations.
 */
#include "cards/table/game_logic.h"

#include <algorithm>

#include "cards/rooms/room_logic.h"
#include "cards/roundend/game_additional_objects_loader.h"
#include "cards/roundend/round_end_manager.h"
#include "cards/table/card_generator.h"
#include "cards/table/drag_handler.h"
#include "cards/table/hand_animations.h"
#include "cards/table/opponent.h"
#include "cards/table/robber.h"
#include "cards/table/suggestion_manager.h"
#include "cards/table/table_rules.h"
#include "core/assets/assets_manager.h"
#include "core/config/room_config.h"
#include "core/events/game_events_manager.h"
#include "core/events/table_state.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/log/tutorial_analytics.h"
#include "core/session/attribution_events.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/social/facebook_events.h"
#include "core/sound/sound_manager.h"

namespace cards {
namespace {

constexpr int TutorialRoom = 1;
constexpr int TutorialGames = 5;

// The stored flag makes this a single report across sessions. Development builds send nothing and
// leave the flag unset.
void ReportRealUserOnce() {
  if (Build().isDevelopment || Preferences::Has(PlayerPrefsNames::IsSentRealUserEvent)) return;
  TrackPlayerEvent("real_user");
  FacebookEvents::LogEvent("real_user");
  Preferences::SetInt(PlayerPrefsNames::IsSentRealUserEvent, 1);
}

}  // namespace

REGISTER_COMPONENT(GameLogic);

void GameLogic::Declare(Declaration& declare) {
  // The base comes first, so that the inherited fields are declared along with these.
  TableLogic::Declare(declare);
  declare.Field("RoomLogicScript", RoomLogicScript);
  declare.Field("RobberManager", RobberManager);
  declare.Field("RobberContainer", RobberContainer);
  declare.Field("PlayerTurnPosition", PlayerTurnPosition);
  declare.Field("OpponentTurnPosition", OpponentTurnPosition);
  declare.Field("RobberTurnsMessageContainer", RobberTurnsMessageContainer);
  declare.Field("RobberTurnsMessageText", RobberTurnsMessageText);
  declare.Field("SuggestionManagerScript", SuggestionManagerScript);
  declare.Field("PlayerLastMedalOverlay", PlayerLastMedalOverlay);
  declare.Field("IsSpecialRoom", IsSpecialRoom);
}

void GameLogic::Start() {
  ErrorManager::ClientLog("GameLogic Start");
  // Made first, so that a card is in its hand before the move is sent.
  Player = std::make_unique<cards::Player>();
  // When this fails, nothing below may run, as the rest builds on the set-up.
  if (!BeginSetUp("Error in GameLogic.Start 1")) return;

  LoadAdditions();
  Guard("Error in GameLogic.Start 2", [this] {
    ShowPlayerAvatar();
    ShowMedal(PlayerStats::Current().LastMedal, Find<Image>("PlayerLastMedal"), PlayerLastMedalOverlay);
  });
  DressTable();

  RoomLogicScript->RoomNumber = RoomNumber;
  RoomLogicScript->Init();
  // A room without a configuration has sent the player to the splash.
  if (!RoomLogicScript->Config) return;
  CardGenerator::Init(RoomLogicScript->Config->SpecialCards);

  SeekGame();
  CountTableStart(PlayerPrefsNames::PokerGamesPlayed, "played_10_poker_games");
  ListenToMoves();
  TakeSeat();
  // The order matters, since `turnIndex` counts through this list. The names run from HistorySlot0
  // to HistorySlot8.
  for (int slot = 0; slot < HandSlots; ++slot)
    HistorySlots.push_back(Find(fmt::format("HistorySlot{}", slot)));
  Find<Text>("RoundNumberTitle")->SetText(RoundTitle(RoundNumber, Room().Rounds));
  if (!Shared().IsTutorial) ShowOpeningPopup();
  Find("SpecialCards")->SetWorldPosition({0, 0});

  PlayMusic();
  SoundManager::InitHandsAnimations();
  // Has to follow `DressTable`, which may have put the room's own highlight colours into
  // `TableState`.
  DragHandler::Init(TableState::Current().SlotHighlightBackgroundColor,
                    TableState::Current().SlotHighlightAnimationColor);
  ErrorManager::ClientLog("GameLogic Start End");
}

// The room's looks are optional. Without the bundle the scene keeps its own, and an exception is
// reported here without stopping `Start`. Pieces applied before the exception stay in place.
void GameLogic::DressTable() {
  if (IsSpecialRoom || !AssetsManager::IsRoomBundleReady(RoomNumber)) return;
  try {
    const Bundle room = AssetsManager::GetRoomBundle(RoomNumber);
    ShowRoomArt(room);
    if (room.Contains("Colors")) ApplyRoomColors(room);
  } catch (const std::exception& error) {
    // The bundle manager is run-wide, so it always exists here; C++ gives no stack to name.
    ErrorManager::ClientError(
        fmt::format("Error in GameLogic.Start 3, RoomNumber: {}", RoomNumber),
        fmt::format("Message: {}, StackTrace: , AssetsManagerScript exists", error.what()));
  }
}

void GameLogic::ShowRoomArt(const Bundle& room) {
  // A sprite that the bundle lacks leaves its image untouched, so a room may replace only some of
  // the art. An image is switched on only after it has its new sprite.
  const auto dress = [&room](const Ref<Image>& image, std::string_view sprite) {
    if (!room.Contains(sprite)) return;
    image->SetSprite(room.LoadSprite(sprite));
    image->SetEnabled(true);
  };
  const Ref<Node> background = Child("Background");
  dress(background->Child<Image>("TableLogo"), "TableLogo");
  dress(background->Child<Image>("BackgroundImage"), "RoomBackground");
  dress(background->Child<Image>("Table"), "Table");
  for (const char* name : {"Highlight1", "Highlight2"}) {
    dress(Robber::FindDeepChild(GetNode(), name)->Get<Image>(), "Highlight");
  }
  dress(TurnIndicator->Child<Image>("PlayerTurnIndicator"), "TurnIndicator");
  dress(TurnIndicator->Child<Image>("OpponentTurnIndicator"), "TurnIndicator");
}

// The colours read before a missing member stay; the missing one is reported with the room's art.
void GameLogic::ApplyRoomColors(const Bundle& room) {
  const RoomColors colors = ReadRoomColors(room.LoadText("Colors.txt").value_or(""));
  if (colors.genericBackground) Find<Image>("GenericBackground")->SetColor(*colors.genericBackground);
  if (colors.handAnimationBackground) {
    Find<HandAnimations>("HandAnimations")
        ->HandAnimationBackground->Get<Image>()
        ->SetColor(*colors.handAnimationBackground);
  }
  // This colour and the next two are only stored here: the particles wait for `RoundEnded`, the
  // highlight colours for `DragHandler::Init`.
  if (colors.particles) ParticlesColor = *colors.particles;
  TableState& table = TableState::Current();
  if (colors.slotHighlightBackground) table.SlotHighlightBackgroundColor = *colors.slotHighlightBackground;
  if (colors.slotHighlightAnimation) table.SlotHighlightAnimationColor = *colors.slotHighlightAnimation;
  // Thrown last, because `DressTable` catches it and an earlier throw would skip colours that were
  // read well.
  if (!colors.error.empty()) throw std::runtime_error(colors.error);
}

void GameLogic::SeekGame() {
  // The count is stored, and may be as large as a number can be: it is compared before anything is added.
  const int gamesPlayed = RoomLogicScript->GamesPlayed;
  // The tutorial takes the first five games of the first room: with 4 played, game 5 still starts
  // as a tutorial, and with 5 played the player gets a normal match.
  if (RoomNumber > TutorialRoom || gamesPlayed >= TutorialGames) return FollowMatch();
  const int gameNumber = gamesPlayed + 1;
  ReportRealUserOnce();
  TutorialAnalytics::TutorialGame(fmt::format("Tutorial Game {} Started", gameNumber));
  gameEventsManager->StartTutorial(gameNumber);
}

void GameLogic::ListenToMoves() {
  // `DragHandler` raises this at the end of the frame in which a card was dropped, with the value,
  // shape, bank slot and hand slot in that order.
  EventManager::StartListening(eventNames::FinishedDragging, {this, &GameLogic::FinishedDraggingEvent});
  EventManager::StartListening(eventNames::WildoPicked, {this, &GameLogic::WildoPicked});
  EventManager::StartListening(eventNames::RobberPicked, {this, &GameLogic::RobberPicked});
  EventManager::StartListening(eventNames::CardFinishedFlipping, {this, &GameLogic::CardFinishedFlipping});
}

void GameLogic::PlayMusic() {
  // `TakeIsPlayAgain` stands first so that it is called in later rounds too; the other way round,
  // the short circuit would skip it. Music starts only in round 1.
  if (TakeIsPlayAgain() || RoundNumber != 1) return;
  const std::string own = RoomBundleName("_backgroundmusic");
  // The room's own track counts only if the configuration lists its bundle; otherwise the shared
  // track plays.
  SoundManager::PlayBackgroundMusic(std::ranges::count(Room().NeededBundle, own) ? own : "backgroundmusic");
}

// Effects that need waits are started with `Run` and outlast this call. They therefore take their
// event by value and call `FinishEvent` themselves once the table is ready, so a new effect must
// do so on every path.
bool GameLogic::PlayEvent(const GameEvent& event) {
  return Dispatch(
      event, [this](const GameStartedEvent& started) { StartGame(started); },
      [this](const MoveEvent& move) { Move(move); },
      [this](const WildoValueSelectedEvent& wildo) { WildoValueSelected(wildo); },
      [this](const RobberCardSelectedEvent& robbery) { RobberCardSelected(robbery); },
      [this](const SuggestionModel& suggestion) { Suggest(suggestion); },
      [this](const DetonateEvent& detonation) { Run(DetonateCards(detonation)); },
      [this](const DestroyCards& bomb) { Run(DestroyCardsAction(bomb)); },
      [this](const Fireball& fireball) { Run(CreateFireball(fireball)); },
      [this](const Present& present) { Run(CreatePresent(present)); },
      [this](const Chest& chest) { Run(GetChest(chest)); },
      [this](const GameEndedEvent& ended) { RoundEnded(ended); });
}

void GameLogic::Suggest(const SuggestionModel& suggestion) {
  if (SuggestionManagerScript) SuggestionManagerScript->SetCurrentSuggestion(suggestion);
  // There is nothing to wait for, so the event is finished at once, even when the scene has no
  // suggestion manager.
  FinishEvent();
}

void GameLogic::OnOpponentJoined() { RoomLogicScript->GameStarted(); }

void GameLogic::StartGame(const GameStartedEvent& started) {
  ErrorManager::ClientLog("GameStartedEvent", started.ToString());
  // Kept before the round begins, because `StartGameAfterWheel` gets no argument and reads the
  // prize and the turn from here.
  gameStartedEvent = started;
  BeginRound(started.game, started.prize);
}

void GameLogic::StartGameAfterWheel() {
  Find<Text>("TB_PrizePoolNumber")
      ->SetText(
          fmt::format("PRIZE POOL: <size=60>${}</size>", MyLogger::FormatNumBalance(gameStartedEvent.prize)));
  SetTurn(gameStartedEvent.turn);
  // Not awaited, so `GameStarted` does not wait for the deal to end.
  Run(DrawCards());
  EventManager::TriggerEvent(eventNames::GameStarted);
  StoreLevelPercent();
}

// Turns the quit into an ordinary end of round, so that both take the same path. The chest bonuses
// are copied separately onto the outcome.
void GameLogic::GameQuit(const GameQuitEventModel& quit) {
  auto ended = QuitOutcome<GameEndedEvent>(quit);
  ended.chestBonuses = quit.chestBonuses;
  RoundEnded(ended);
}

void GameLogic::RoundEnded(const GameEndedEvent& ended) {
  StopPlay();
  // A time-out or a quit can come in the middle of the player's turn.
  ChangeCenterCardsDrag(false);
  RobberContainer->SetActive(false);
  const bool isWon = HasWonRound(ended, PlayerStats::Id());
  SettleRound(isWon);
  // The statistics count whole games, so the rounds before the last leave them alone.
  if (IsGameOver) RoomLogicScript->UpdatePlayerStats(isWon);
  ReportTutorialGameEnd(ended, isWon);
  // A draw is passed as a flag of its own, read from a `result` of 0, because `isWon` alone cannot
  // tell it from a loss.
  Find<GameAdditionalObjectsLoader>("AdditionalObjects")
      ->CreateRoundEndAnimations()
      ->RoundEnded(ended, isWon, ended.result == 0, IsGameOver, RoomLogicScript, ParticlesColor);
}

void GameLogic::ReportTutorialGameEnd(const GameEndedEvent& ended, bool isWon) const {
  // Used as it stands, while `SeekGame` adds one to the games already played. The limit fits that:
  // a count of 5 is still reported, and 6 is not.
  const int gameNumber = RoomLogicScript->GamesPlayed;
  if (RoomNumber != TutorialRoom || gameNumber > TutorialGames) return;
  Json values = PlayerEventValues();
  values.Set("GameNumber", gameNumber);
  values.Set("Result", isWon ? "Win" : "Lose");
  values.Set("IsDraw", BoolText(ended.result == 0));
  // The key is left out for a round that was played to its end.
  if (ended.isQuit) values.Set("Quit", ended.isTimeOut ? "Timeout" : "Forced");
  TutorialAnalytics::TutorialGame(fmt::format("Tutorial Game {} Ended", gameNumber), values);
}

}  // namespace cards
