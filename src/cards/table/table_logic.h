// What the card table and the Bingo table do alike: the match, the records one at a time, and the ways out.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cards/prelude.h"
#include "core/events/game_events.h"

namespace core {
class BackToLobby;
class GameEventsManager;
struct ActionPayload;
struct RoomConfig;
}  // namespace core

namespace cards {

class Opening;
class Opponent;
class PlayerTimer;

// Sits on the table scene's "Canvas" and lives for one round. Whose turn it is lives in `TableState`.
class TableLogic : public Component {
 public:
  struct Statics {
    // One of a newcomer's first two card games, which have an overlay in place of the opening popup.
    bool IsTutorial = false;
  };
  static Statics& Shared() { return RunState<Statics>(); }
  static bool IsPlayerTurn();
  // The table in play, of either game; empty in any other scene.
  static Ref<TableLogic> Current() { return Find<TableLogic>("Canvas"); }

  void Declare(Declaration& declare) override;

  // Plays records until one is still being shown or none is left.
  void NextEvent();

  // To the lobby when the game is over, else to the next round.
  void RoundFinished();
  // A table is left once, by whichever way out is taken first: a second press while the first one's scene
  // loads would leave a game just begun, or take its bundles from it.
  void GoToNextRound();
  void BackToLobby();
  // Another game in the same room, when the player has the chips for it.
  void PlayAgain();
  void CancelMatch();
  void InsufficientBalanceBackToLobby();
  // Leaves at any time: cancels a match that is not joined yet, and gives up a round that is running.
  void Quit();
  bool IsRoundEnded() const { return isRoundEnded; }
  // While any tip of a tutorial game covers the board, the player's clock stands, here and on the server.
  void CoverBoard(std::string_view tip, bool isCovered);
  // An item is being shown, and the next waits for it.
  bool IsShowingItem() const { return IsProcessingEvent; }

  Ref<PlayerTimer> playerTimer;
  Ref<PlayerTimer> opponentTimer;
  Ref<GameEventsManager> gameEventsManager;
  Ref<Animator> PlayerZoneAnimator;
  Ref<Opening> OpeningPopup;
  Ref<core::BackToLobby> BackToLobbyScript;
  // Darkens the player's box while it is the opponent's turn.
  Ref<Image> ZoneOverlay;
  Ref<Animator> TurnIndicator;

  Ref<cards::Opponent> Opponent;
  // "Center0" to "Center4".
  std::vector<Ref<Node>> CenterSlots;
  int RoundNumber = 0;
  int RoomNumber = 0;
  bool IsGameOver = false;
  // Transparent black when the room sets none.
  Color ParticlesColor{0, 0, 0, 0};

 protected:
  // Steps of a table's Start.

  // Resets the table, shows the player's name and reads room and round. When that fails it reports
  // `errorText`, raises `Oops` and answers false.
  [[nodiscard]] bool BeginSetUp(std::string_view errorText);
  void LoadAdditions();
  void ShowPlayerAvatar() const;
  // Asks for a match unless that has been done, and follows it to the join.
  void FollowMatch();
  // Adds one to the preference, and reports the tenth.
  static void CountTableStart(std::string_view key, const std::string& tenthEvent);
  // Finds the five slots and the opponent's box, shows the player's level and begins to take records.
  void TakeSeat();
  void ShowOpeningPopup();
  // Whether this game was started by "play again", which keeps the music. True only once.
  static bool TakeIsPlayAgain();
  std::string RoomBundleName(std::string_view suffix = "") const;
  static void StoreLevelPercent();
  // Throws when the room is not configured.
  const RoomConfig& Room() const;

  // The records.

  // Begins to show a record of this game, and answers false for any other. Joins and quits never come here.
  // The table is busy until the handler calls FinishEvent, at once or later.
  virtual bool PlayEvent(const GameEvent& event) = 0;
  void FinishEvent();
  virtual void OnPlayerJoined() {}
  virtual void OnOpponentJoined() {}
  // Checks a start record, spins the wheel where the room has one, and goes on with StartGameAfterWheel.
  void BeginRound(const std::string& game, double prize);
  virtual void StartGameAfterWheel() = 0;
  // Ends the round; `QuitOutcome` gives the record.
  virtual void GameQuit(const GameQuitEventModel& quit) = 0;

  // Turns.

  static bool IsPlayer(const std::string& user);
  static void SetTurn(const std::string& user);
  void ShowTurnIndicator(bool isShow);
  // Starts the timer of the side whose turn it is, from that time on the server's clock.
  void StartTurnTimer(double eventTimeInMilli);
  // Lets a player's box bounce until its bool "IsDone" is set.
  static void Bump(const Ref<Animator>& zone);
  void ChangeOverlay();
  void StopOverlay();
  virtual void SetOverlays(bool isPlayerDark, bool isOpponentDark);
  void SendAction(std::string actionName, const ActionPayload& payload);
  // For a `FinishedDragging` that could not be sent.
  static void ReportFailedDrop(const std::vector<std::string>& payload, const std::exception& error);

  // Raises `GameEnded` and stops timers, turn indicator and overlays. No record is played after it.
  void StopPlay();
  // Settles `IsGameOver`, and counts a finished game for the rate-us popup.
  void SettleRound(bool isWon);

  template <class EndedEvent>
  static EndedEvent QuitOutcome(const GameQuitEventModel& quit) {
    const bool hasPlayerLeft = IsPlayer(quit.user);
    EndedEvent ended;
    ended.isQuit = true;
    ended.p1 = PlayerId();
    ended.p2 = OpponentId();
    ended.isTimeOut = quit.cause == "timeout" || (quit.cause == "Did not join" && hasPlayerLeft);
    ended.result = hasPlayerLeft ? -100 : 100;
    return ended;
  }

 private:
  static std::string PlayerId();
  static std::string OpponentId();

  void Play(const GameEvent& event);
  Routine JoinEvent(GameJoinResponseModel join);
  void OpponentJoined(const GameJoinResponseModel& join);
  void RevealOpponent(const GameJoinResponseModel& join);
  void HideOpeningPopup(bool isPictureLoaded);
  void FinishedHidingOppeningPopup();
  [[nodiscard]] bool ShowWheel(double prize);
  // Tells the server whether the clock is held, once the player has joined.
  void ReportHold();

  bool IsProcessingEvent = false;
  bool isDispatching = false;
  bool IsGoToNextRoundClicked = false;
  bool isFollowingMatch = false;
  bool isRoundEnded = false;
  bool isLeaving = false;
  bool isJoined_ = false;
  std::set<std::string, std::less<>> coveringTips_;
  int holdReports_ = 0;
};

}  // namespace cards
