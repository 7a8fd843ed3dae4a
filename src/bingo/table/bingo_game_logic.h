// The controller of the Bingo table: it sets a round up and plays the server's records on it.
#pragma once

#include <string>
#include <vector>

#include "bingo/table/bingo_check.h"
#include "cards/table/table_logic.h"
#include "core/events/event_manager.h"

namespace core {
struct BingoRoomConfig;
}

namespace bingo {

class Ball;
class BingoBoosts;
class BingoGameObjects;
class BingoSuggestionManager;

// Set-up and dispatch are in bingo_game_logic.cpp; the files beside it hold the tray, the turns, and the
// boosts with the round's end.
class BingoGameLogic : public TableLogic {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // Works the helper's arrows out again for the whole tray.
  void ResetAllBallsArrows();
  // Empty for an empty slot.
  Ref<Ball> BallInSlot(int slot) const;

  Ref<BingoGameObjects> GameObjects;
  Ref<Image> BackgroundImage;
  // An inactive ball in the scene, so that its copies know the table.
  Ref<Node> SourceBall;
  Template SourceChestFall;
  Template SourceChipFall;
  Ref<Node> PlayerBoard;
  Ref<Node> OpponentBoard;
  Ref<Image> PlayerSquaresOverlay;
  Ref<Image> OpponentSquaresOverlay;
  Ref<Image> PlayerSquaresBorder;
  Ref<Image> OpponentSquaresBorder;
  BingoSquares PlayerSquares;
  BingoSquares OpponentSquares;
  Template PlayerHighlight;
  Template OpponentHighlight;
  Ref<BingoBoosts> PlayerBoosts;
  Ref<BingoBoosts> OpponentBoosts;
  Ref<Node> BallExitPosition;
  Ref<Node> BallEnterancePosition;
  Ref<Node> TopLayer;
  Ref<Animator> OpponentZoneAnimator;
  // May be empty.
  Ref<BingoSuggestionManager> SuggestionManagerScript;

  std::shared_ptr<const BingoRoomConfig> Config;
  // Only then do balls show arrows and squares light up.
  bool IsHelperPromotionOn = false;
  // The player's square bonuses of this round.
  std::vector<BingoSquareBonusModel> CollectedBonuses;

 private:
  // Set-up and dispatch.
  void LoadBackground();
  void StartMatch();
  void StartBingoTutorial();
  void StartMusic() const;
  int GamesPlayedHere() const;
  bool PlayEvent(const GameEvent& event) override;
  void OnPlayerJoined() override;
  void StartGame(const BingoGameStartedEvent& start);
  void StartGameAfterWheel() override;
  void Suggest(const BingoSuggestionModel& suggestion);
  // Reports a slot or square that the table does not have.
  static bool CheckIndex(std::string_view what, int index, int count);

  // The deal and the tray.
  Routine SetTable(BingoGameStartedEvent start);
  void DealCard(const BingoSquares& card, const std::vector<int>& numbers, const std::vector<bool>& chests,
                const std::vector<bool>& chips);
  Task<Ref<Node>> DropOnSquare(Ref<BingoSquare> square, bool isChest);
  Routine GenerateChestFalling(Ref<BingoSquare> square, bool isChest);
  void IntegrateFallen();
  Ref<Ball> GenerateBall(int val, int slot);
  void GenerateDrawnBall(int val, int slot);
  Routine DrawBall(int slot, int drawnBall, int drawnBallSecondary, double eventTime);
  Ref<Node> RollOut(int slot);
  void CloseUp();
  std::vector<Ref<Ball>> TrayBalls() const;

  // The helper's arrows and highlights.
  void ResetBallArrows(const Ref<Ball>& ball, bool isAnyBallUseful);
  void ResetArrow(const Ref<Ball>& ball, bool isRight, bool isAnyBallUseful);
  void ResetAllBallsArrows(bool isAnyBallUseful);
  void ActivateArrows();
  void HighlightSquares(int ball);
  void RemoveSquareHighlight(int ball);
  Routine ClearAllHighlights();

  // Turns and moves.
  void SetPlayerTurn(double eventTimeInMilli);
  void SetNextPlayer(bool isAnimate);
  void EndPlayerTurn();
  void ChangeCenterBallsDrag(bool isAllow);
  void ShowBoards(bool isPlayerLit, bool isOpponentLit, double scaleSeconds);
  void FinishedDraggingEvent(const EventPayload& payload);
  void Move(const BingoMoveEvent& move);
  Routine OpponentMove(BingoMoveEvent move);
  void FlyOpponentBall(const Ref<Ball>& ball, int number);

  // Boosts, bonuses and the end.
  void BoostEvent(const BingoBoostEvent& boost);
  bool IsBotBoostHidden(const BingoBoostEvent& boost) const;
  Routine GenerateChestFallingComplete(Ref<BingoSquare> square, bool isChest);
  void SquareBonus(const BingoSquareBonusModel& bonus);
  void GameQuit(const GameQuitEventModel& quit) override;
  void RoundEnded(const BingoGameEndedEvent& ended);

  BingoGameStartedEvent _gameStartedEvent;
  BingoCheck BingoChecker;
  std::vector<Ref<Node>> FallingChests;
  std::vector<Ref<Node>> FallingChips;
  bool IsCompletedBingo = false;
};

}  // namespace bingo
