/*
 * Sets the Bingo table up and routes each game event to the method that plays it. Start prepares
 * the room, begins the tutorial or the match, and takes the seat after that. A start record is
 * checked and stored by StartGame, and StartGameAfterWheel later deals from the stored copy. The
 * count of games played in the room, kept in the preferences, decides between tutorial and match
 * and is raised when a player joins.
 */
#include "bingo/table/bingo_game_logic.h"

#include <algorithm>

#include "bingo/table/bingo_boosts.h"
#include "bingo/table/bingo_game_objects.h"
#include "bingo/table/bingo_suggestion_manager.h"
#include "cards/table/player_timer.h"
#include "core/assets/assets_manager.h"
#include "core/config/json_loader.h"
#include "core/events/game_events_manager.h"
#include "core/log/error_manager.h"
#include "core/log/tutorial_analytics.h"
#include "core/session/player_stats.h"
#include "core/session/room_keys.h"
#include "core/sound/sound_manager.h"

namespace bingo {
namespace {

constexpr int TutorialRoom = 1000;
constexpr int TutorialGames = 5;
constexpr int FirstGameTurnTime = 60;

bool HasHelperPromotion() {
  return std::ranges::any_of(PlayerStats::Current().Promotions,
                             [](const Promotion& promotion) { return promotion.Name == "BingoHelper"; });
}

// Both boards need a number for every square and the tray a ball for every slot. A flag list may
// be left out as empty, but one with entries must cover the whole card, so a partly filled list
// fails the check.
bool HasSoundLists(const BingoGameStartedEvent& start) {
  const auto isWhole = [](const auto& list) { return std::ssize(list) == BingoSquareCount; };
  const auto isFlagList = [&](const std::vector<bool>& flags) { return flags.empty() || isWhole(flags); };
  return isWhole(start.board1) && isWhole(start.board2) && std::ssize(start.balls) == TraySize &&
         isFlagList(start.chests1) && isFlagList(start.chests2) && isFlagList(start.coins1) &&
         isFlagList(start.coins2);
}

}  // namespace

REGISTER_COMPONENT(BingoGameLogic);

void BingoGameLogic::Declare(Declaration& declare) {
  TableLogic::Declare(declare);
  declare.Field("GameObjects", GameObjects);
  declare.Field("BackgroundImage", BackgroundImage);
  declare.Field("SourceBall", SourceBall);
  declare.Field("SourceChestFall", SourceChestFall);
  declare.Field("SourceChipFall", SourceChipFall);
  declare.Field("PlayerBoard", PlayerBoard);
  declare.Field("OpponentBoard", OpponentBoard);
  declare.Field("PlayerSquaresOverlay", PlayerSquaresOverlay);
  declare.Field("OpponentSquaresOverlay", OpponentSquaresOverlay);
  declare.Field("PlayerSquaresBorder", PlayerSquaresBorder);
  declare.Field("OpponentSquaresBorder", OpponentSquaresBorder);
  declare.Field("PlayerSquares", PlayerSquares);
  declare.Field("OpponentSquares", OpponentSquares);
  declare.Field("PlayerHighlight", PlayerHighlight);
  declare.Field("OpponentHighlight", OpponentHighlight);
  declare.Field("PlayerBoosts", PlayerBoosts);
  declare.Field("OpponentBoosts", OpponentBoosts);
  declare.Field("BallExitPosition", BallExitPosition);
  declare.Field("BallEnterancePosition", BallEnterancePosition);
  declare.Field("TopLayer", TopLayer);
  declare.Field("OpponentZoneAnimator", OpponentZoneAnimator);
  declare.Field("SuggestionManagerScript", SuggestionManagerScript);
  declare.Operation("ResetAllBallsArrows", [this] { ResetAllBallsArrows(); });
}

void BingoGameLogic::Start() {
  ErrorManager::ClientLog("Bingo GameLogic Start");
  IsHelperPromotionOn = HasHelperPromotion();
  // A failed set-up ends Start here, before the match begins, the listener is added or the seat is
  // taken.
  if (!BeginSetUp("Error in Bingo GameLogic.Start 1")) return;
  // Set before StartMatch, so the player's bar has the stream from the first record on. The
  // opponent's bar is given none here.
  PlayerBoosts->Stream = gameEventsManager;

  Guard("Error loading Background", [this] { LoadBackground(); });
  LoadAdditions();
  Guard("Error in Bingo GameLogic.Start 2", [this] { ShowPlayerAvatar(); });
  Config = JsonLoader::loadingEngine().FindRoom<BingoRoomConfig>(RoomNumber);
  StoreLevelPercent();
  StartMatch();
  CountTableStart(PlayerPrefsNames::BingoGamesPlayed, "played_10_bingo_games");

  EventManager::StartListening(eventNames::FinishedDragging, {this, &BingoGameLogic::FinishedDraggingEvent});
  TakeSeat();
  Node::Create("RoomLogicDummy", GetNode());
  if (!TakeIsPlayAgain()) StartMusic();
  SourceBall->Get<AudioPlayer>()->SetVolume(1);
  ErrorManager::ClientLog("Bingo GameLogic Start End");
}

void BingoGameLogic::LoadBackground() {
  // Without a ready bundle the image keeps the look it has. White, set along with the sprite,
  // leaves the picture's own colours untinted.
  if (!AssetsManager::IsRoomBundleReady(RoomNumber)) return;
  BackgroundImage->SetSprite(AssetsManager::GetRoomBundle(RoomNumber).LoadSprite("GameBackground"));
  BackgroundImage->SetColor(White);
}

int BingoGameLogic::GamesPlayedHere() const {
  return Preferences::GetInt(RoomKeys::GamesPlayedKeyBuilder(RoomNumber));
}

void BingoGameLogic::StartMatch() {
  // The stored count is of games already begun here, so counts 0 to 4 lead to tutorial games 1 to
  // 5, and a count of 5 or more follows a normal match even in the tutorial room.
  if (RoomNumber == TutorialRoom && GamesPlayedHere() < TutorialGames) {
    StartBingoTutorial();
  } else {
    FollowMatch();
  }
  ShowOpeningPopup();
}

void BingoGameLogic::StartBingoTutorial() {
  const int number = GamesPlayedHere() + 1;
  // Only the first tutorial game changes the clocks, giving both sides 60 for the turn's length
  // and for the time left; games 2 to 5 keep the timers as they are.
  if (number == 1) {
    for (const Ref<PlayerTimer>& timer : {playerTimer, opponentTimer}) {
      timer->TimeLeft = timer->TurnTime = FirstGameTurnTime;
    }
  }
  const std::string news = fmt::format("Bingo Tutorial Game {} Started", number);
  TutorialAnalytics::TutorialGame(news);
  ErrorManager::ClientLog(news);
  gameEventsManager->StartBingoTutorial(number);
}

void BingoGameLogic::StartMusic() const {
  const std::string own = RoomBundleName("_backgroundmusic");
  // A room whose own music bundle is not ready gets the shared music instead.
  SoundManager::PlayBackgroundMusic(AssetsManager::IsBundleReady(own) ? own : "backgroundmusic");
}

// Boosts, suggestions and bonuses are finished here as soon as their handler returns. No
// FinishEvent follows the start, move and end handlers, so a new kind of event needs a decision on
// who finishes it.
bool BingoGameLogic::PlayEvent(const GameEvent& event) {
  return Dispatch(
      event, [this](const BingoGameStartedEvent& start) { StartGame(start); },
      [this](const BingoMoveEvent& move) { Move(move); },
      [this](const BingoBoostEvent& boost) {
        // Returns while falling chests or chips are still running as routines, so the event is
        // finished before they have landed.
        BoostEvent(boost);
        FinishEvent();
      },
      [this](const BingoSuggestionModel& suggestion) {
        Suggest(suggestion);
        FinishEvent();
      },
      [this](const BingoSquareBonusModel& bonus) {
        SquareBonus(bonus);
        FinishEvent();
      },
      [this](const BingoGameEndedEvent& ended) { RoundEnded(ended); });
}

void BingoGameLogic::OnPlayerJoined() {
  // This changes what the next StartMatch picks: with 0 stored, a join writes 1, and the next
  // start in the tutorial room is tutorial game 2.
  Preferences::SetInt(RoomKeys::GamesPlayedKeyBuilder(RoomNumber), GamesPlayedHere() + 1);
}

void BingoGameLogic::StartGame(const BingoGameStartedEvent& start) {
  ErrorManager::ClientLog("BingoGameStartedEvent", start.ToString());
  // Nothing that follows can be shown without the cards, so the table stays busy; the menu leads out.
  if (!HasSoundLists(start)) {
    ErrorManager::ClientError("Bingo start record has lists of the wrong length", start.ToString());
    return;
  }
  // Kept because StartGameAfterWheel gets no argument and takes both the turn and the deal from
  // this copy.
  _gameStartedEvent = start;
  BeginRound(start.game, start.prize);
}

void BingoGameLogic::StartGameAfterWheel() {
  SetTurn(_gameStartedEvent.turn);
  // SetTable takes the record by value, so the routine keeps its own copy across its waits even if
  // the member is replaced.
  Run(SetTable(_gameStartedEvent));
  EventManager::TriggerEvent(eventNames::GameStarted);
}

void BingoGameLogic::Suggest(const BingoSuggestionModel& suggestion) {
  // A table without a suggestion manager skips the suggestion silently, while a slot outside the
  // tray is also reported.
  if (!SuggestionManagerScript || !CheckIndex("suggested slot", suggestion.from, TraySize)) return;
  SuggestionManagerScript->SetCurrentSuggestion(suggestion);
}

// Accepts 0 up to count - 1. Returning false rather than throwing lets the caller drop one bad
// index and go on, as BoostEvent does with the rest of its squares.
bool BingoGameLogic::CheckIndex(std::string_view what, int index, int count) {
  if (index >= 0 && index < count) return true;
  ErrorManager::ClientError(fmt::format("Bingo {} is out of range", what), std::to_string(index));
  return false;
}

}  // namespace bingo
