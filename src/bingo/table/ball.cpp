/*
 * Dresses a ball by its number and keeps its two arrows in order. Init picks the art and texts,
 * while a routine begun in Start holds the arrows level. Whether the arrows' art is switched on
 * and where it lies are set separately, so neither undoes the other.
 */
#include "bingo/table/ball.h"

#include <algorithm>

#include "rules/bingo_lines.h"

namespace bingo {

std::string BallLetter(int number) {
  if (number > HighestBall) return "S";
  // Taking 1 off keeps a column's last number in its column: with 15 to a column, 15 gives index 0
  // and 16 gives 1. Numbers below 1 count as 1.
  return {"BINGO"[(std::max(number, 1) - 1) / NumbersPerColumn]};
}

REGISTER_COMPONENT(Ball);

void Ball::Declare(Declaration& declare) {
  declare.Field("Letter", Letter);
  declare.Field("Number", Number);
  declare.Field("Value", Value);
  declare.Field("RightArrow", RightArrow);
  declare.Field("LeftArrow", LeftArrow);
  declare.Field("RightAnimator", RightAnimator);
  declare.Field("LeftAnimator", LeftAnimator);
  declare.Operation("DisableAnimator", this, &Ball::DisableAnimator);
}

void Ball::Start() { Run(KeepArrowsLevel()); }

// The arrows point at the cards however the ball rolls. Tweens turn it after the updates, so this comes last.
Routine Ball::KeepArrowsLevel() {
  for (;;) {
    co_await EndOfFrame();
    // The opposite turn cancels the ball's own: at 30 degrees the arrows get -30.
    for (const Ref<Node>& arrow : {RightArrow, LeftArrow}) arrow->SetRotation(-GetNode()->Rotation());
  }
}

void Ball::Init(int number) {
  // Set before Name is called below, which reads it.
  Value = number;
  const std::string letter = BallLetter(number);
  const Ref<Node> art = Child("Ball/" + letter);
  // Art is only ever switched on here, so a ball takes one Init.
  art->SetActive(true);

  const bool isSpecial = number > HighestBall;
  Letter->SetText(isSpecial ? "" : letter);
  Letter->SetColor(art->Get<Image>()->GetColor());
  Number->SetText(isSpecial ? "" : Name());
}

void Ball::PaintArrow(bool isRight, Color color, bool isBingo) {
  const Ref<Node> art = isRight ? RightAnimator : LeftAnimator;
  for (const char* image : {"1", "2", "3"}) art->Child<Image>(image)->SetColor(color);
  // The mark is written with every painting, so leaving out isBingo clears an earlier one.
  MarkBingo(isRight, isBingo);
}

void Ball::MarkBingo(bool isRight, bool isBingo) { (isRight ? IsBingoRight : IsBingoLeft) = isBingo; }

void Ball::DisableAnimator() { Get<Animator>()->SetEnabled(false); }

void Ball::ShowArrowArt(bool isShown) {
  RightAnimator->SetActive(isShown);
  LeftAnimator->SetActive(isShown);
}

void Ball::PutArrowsAway() { PlaceArrowArt({100000, 0}); }

void Ball::BringArrowsBack() { PlaceArrowArt({}); }

void Ball::PlaceArrowArt(Vec2 position) {
  RightAnimator->SetPosition(position);
  LeftAnimator->SetPosition(position);
}

}  // namespace bingo
