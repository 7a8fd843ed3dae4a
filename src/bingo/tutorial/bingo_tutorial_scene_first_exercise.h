// The Bingo tutorial's first exercise: a few instruction panels, then one ball to drop onto the card.
#pragma once

#include <string>
#include <vector>

#include "bingo/prelude.h"
#include "core/events/event_manager.h"

namespace bingo {

class BingoTutorialBoosts;
class BingoTutorialScene;

class BingoTutorialSceneFirstExercise : public Component {
 public:
  static constexpr double HandWaitingTime = 5;

  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  void NextStep();
  // The ball lies on its square: it becomes the square's mark.
  void CorrectAnswer(const std::string& ballName);
  Routine WrongAnswer(Ref<Node> ball, bool isGoToBoost);
  void CloseWrongAnswer();
  void HideHand();

  // In order; the last is the exercise-completed panel.
  std::vector<Ref<Node>> Steps;
  std::vector<Ref<Node>> TurnOnObjects;
  Ref<Node> WrongAnswerObject;
  Ref<Node> WrongAnswerSquare;
  Ref<BingoTutorialScene> BingoTutorialSceneScript;
  Ref<Image> Hand;
  // Where the hand's hint ends: the square that the right ball belongs on.
  Ref<Node> HandTarget;
  Ref<Node> PlayerTimer;
  Ref<BingoTutorialBoosts> PlayerBoosts;
  Vec2 HandStartPosition;
  double HandRemainingWaitingTime = HandWaitingTime;
  bool IsHandCounting = false;
  int StepIndex = 0;
  Ref<Node> MovedBall;

 private:
  void PointTheWay();
};

// The last panel of the first exercise: coins, then the second exercise.
class BingoTutorialSceneExerciseCompleted : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  Ref<BingoTutorialScene> BingoTutorialSceneScript;

 private:
  Routine Celebrate();
};

// Shows a square of the tutorial's cards marked, with the stamp's own sound unless `isHeard` is false.
void MarkSquare(const Ref<Node>& square, bool isHeard = true);
void UnmarkSquare(const Ref<Node>& square);

}  // namespace bingo
