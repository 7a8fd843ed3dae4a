// The arrows and square highlights that a player with the helper promotion sees.
#include <array>

#include "bingo/table/ball.h"
#include "bingo/table/bingo_boosts.h"
#include "bingo/table/bingo_game_logic.h"
#include "bingo/table/bingo_game_objects.h"
#include "core/log/error_manager.h"

namespace bingo {
namespace {

// One for each column.
constexpr std::array<Color, BingoSide> TextHighlightColors = {{{1, 0.4117, 0.5058},
                                                               {1, 0.7607, 0.275},
                                                               {0.4392, 0.9058, 0.2823},
                                                               {0.3529, 0.745, 0.996},
                                                               {0.9176, 0.3529, 1}}};
constexpr Color PlayerBingoColor{0, 0.894, 1};
constexpr Color OpponentBingoColor{0.972, 0.309, 0.415};

// Does nothing when the card has no open square for the ball. Squares are numbered column by
// column, so dividing the index by the side gives the colour: with a side of 5, index 7 gives 7 /
// 5 = 1, the second column's colour.
void HighlightOn(const BingoSquares& card, int ball, const Template& highlight) {
  const std::optional<int> index = OpenSquareIndex(card, ball);
  if (!index) return;
  const Ref<BingoSquare> square = card[*index];
  square->Run(square->HighlightSquare(highlight, TextHighlightColors[*index / BingoSide]));
}

}  // namespace

void BingoGameLogic::ResetBallArrows(const Ref<Ball>& ball, bool isAnyBallUseful) {
  if (!IsHelperPromotionOn) return;
  const std::string flag = "isAnyBallUseful: " + BoolText(isAnyBallUseful);
  // No fault: a boost can arrive while the player holds a ball.
  if (!ball) {
    ErrorManager::ClientLog("ResetBallArrows - Ball is null, " + flag);
    return;
  }
  Guard("ResetBallArrows Exception!", fmt::format("Ball: {}, {}, Error: ", ball->Value, flag), [&] {
    ResetArrow(ball, true, isAnyBallUseful);
    ResetArrow(ball, false, isAnyBallUseful);
  });
}

// The right arrow stands for the player's card and the left for the opponent's. Normally an arrow
// shows only if that card has an open square for the ball, in the bingo colour if marking it would
// complete a line. When no ball is useful, the arrow of the side whose turn it is shows in white
// on every ball; the other arrow still follows the normal rule.
void BingoGameLogic::ResetArrow(const Ref<Ball>& ball, bool isRight, bool isAnyBallUseful) {
  const Ref<Node> arrow = isRight ? ball->RightArrow : ball->LeftArrow;
  if (!isAnyBallUseful && isRight == IsPlayerTurn()) {
    arrow->SetActive(true);
    ball->PaintArrow(isRight, White);
    return;
  }
  const BingoSquares& card = isRight ? PlayerSquares : OpponentSquares;
  const std::optional<int> index = OpenSquareIndex(card, ball->Value);
  arrow->SetActive(index.has_value());
  if (index && BingoChecker.IsBingo(*index, card)) {
    ball->PaintArrow(isRight, isRight ? PlayerBingoColor : OpponentBingoColor, true);
  } else {
    // Also reached when the arrow has just been hidden, so that a bingo mark from an earlier pass
    // does not outlast its reason.
    ball->MarkBingo(isRight, false);
  }
}

void BingoGameLogic::ResetAllBallsArrows(bool isAnyBallUseful) {
  // An empty slot is passed on as an empty ball, which ResetBallArrows logs and skips.
  for (int slot = 0; slot < TraySize; ++slot) ResetBallArrows(BallInSlot(slot), isAnyBallUseful);
}

void BingoGameLogic::ResetAllBallsArrows() {
  // Starts from the assumption that some ball is useful, so that the arrows show real matches.
  // ActivateArrows reads those arrows and must therefore come second; if it finds none active, it
  // repeats the pass with false.
  ResetAllBallsArrows(true);
  ActivateArrows();
}

void BingoGameLogic::ActivateArrows() {
  bool isAnyBallUseful = false;
  // Does not stop at the first active arrow, since every ball in the tray also needs its
  // ShowArrowArt call.
  for (const Ref<Ball>& ball : TrayBalls()) {
    isAnyBallUseful |= ball->RightArrow->IsActive() || ball->LeftArrow->IsActive();
    ball->ShowArrowArt(true);
  }
  if (isAnyBallUseful) return;
  ResetAllBallsArrows(false);
  EventManager::TriggerEvent(eventNames::BingoNoUsefulBalls);
}

void BingoGameLogic::HighlightSquares(int ball) {
  if (!IsHelperPromotionOn) return;
  HighlightOn(PlayerSquares, ball, PlayerHighlight);
  HighlightOn(OpponentSquares, ball, OpponentHighlight);
}

void BingoGameLogic::RemoveSquareHighlight(int ball) {
  for (const BingoSquares* card : {&PlayerSquares, &OpponentSquares}) {
    for (const Ref<BingoSquare>& square : *card) {
      // Compares the number alone and does not ask whether the square is open, so a highlight can
      // still be removed once its square is marked.
      if (square->Value() == ball) square->StopHighlight();
    }
  }
}

Routine BingoGameLogic::ClearAllHighlights() {
  // RoundEnded starts this as a routine, so the rest of the round's end goes on while the
  // highlights stay lit for 1.2 seconds more.
  co_await Seconds(1.2);
  for (const Ref<BingoSquare>& square : PlayerSquares) square->StopHighlight();
  for (const Ref<BingoSquare>& square : OpponentSquares) square->StopHighlight();
  PlayerBoosts->Disable();
}

}  // namespace bingo
