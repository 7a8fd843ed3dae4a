// A numbered ball, with the arrows that point to the cards it helps.
#pragma once

#include <string>

#include "bingo/prelude.h"

namespace bingo {

// "B", "I", "N", "G" or "O"; "S" for a special ball.
std::string BallLetter(int number);

class Ball : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void Init(int number);
  std::string Name() const { return std::to_string(Value); }
  void PaintArrow(bool isRight, Color color, bool isBingo = false);
  void MarkBingo(bool isRight, bool isBingo);
  void DisableAnimator();

  void ShowArrowArt(bool isShown);
  // Keeps the arrows out of sight whoever switches them, for as long as the player holds the ball.
  void PutArrowsAway();
  void BringArrowsBack();

  Ref<Text> Letter;
  Ref<Text> Number;
  int Value = 0;
  // Towards the player's card and the opponent's.
  Ref<Node> RightArrow;
  Ref<Node> LeftArrow;
  // The art inside each arrow: the images "1", "2" and "3".
  Ref<Node> RightAnimator;
  Ref<Node> LeftAnimator;
  // Whether the ball completes a line of the opponent's card, or of the player's, as its arrow shows. An
  // arrow painted white, which only points to the side on turn, marks none.
  bool IsBingoLeft = false;
  bool IsBingoRight = false;

 private:
  Routine KeepArrowsLevel();
  void PlaceArrowArt(Vec2 position);
};

}  // namespace bingo
