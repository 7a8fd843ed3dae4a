// The scene that teaches Bingo before a player's first match: two scripted exercises, with fixed balls and a
// mock opponent, that ask nothing of the server until the end.
#pragma once

#include <string>

#include "bingo/prelude.h"

namespace bingo {

class BingoTutorialSceneFirstExercise;
class BingoTutorialSceneSecondExercise;

class BingoTutorialScene : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  // From the balls, and with an empty name from the boost.
  void CorrectAnswer(std::string ballName);
  void WrongAnswer(Ref<Node> ball, bool isGoToBoost, Ref<Node> wrongAnswerSquare);
  void NextExercise();

  Ref<BingoTutorialSceneFirstExercise> FirstExercise;
  Ref<BingoTutorialSceneSecondExercise> SecondExercise;
  Ref<Image> OpponentAvatar;
  Ref<Image> PlayerAvatar;
  Ref<Text> PlayerName;
  int ExerciseIndex = 0;
  // A ball is on its way to where it was sent; no other may move until the answer is in.
  bool IsAnswerUnderWay = false;
};

}  // namespace bingo
