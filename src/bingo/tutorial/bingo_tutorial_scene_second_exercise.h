// The Bingo tutorial's second exercise: a short scripted game against a mock opponent. The player blocks a
// ball, learns that balls can be useless, fills the boost bar, uses the boost and completes a line.
#pragma once

#include <string>
#include <vector>

#include "bingo/prelude.h"
#include "core/events/event_manager.h"

namespace bingo {

class BingoTutorialBoosts;
class BingoTutorialScene;

class BingoTutorialSceneSecondExercise : public Component {
 public:
  static constexpr double HandWaitingTime = 5;
  static constexpr int LastAnswer = 4;

  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  void NextStep();
  Routine CorrectAnswer(std::string ballName);
  Routine WrongAnswer(Ref<Node> ball, bool isGoToBoost, Ref<Node> wrongAnswerSquare);
  void CloseWrongAnwser();
  void DestroyNoUsefullBalls();
  void HideHand();

  std::vector<Ref<Node>> InstructionSteps;
  // Consumed from the front.
  std::vector<Ref<Node>> SquareHighlights;
  std::vector<Ref<Node>> BallsQueue;
  Ref<Node> Dog;
  Ref<Node> FirstBall;
  Ref<Node> TextBubble;
  Ref<Text> TextBubbleText;
  Ref<Node> DontDrag;
  Ref<Node> OpponentCardsContainer;
  Ref<BingoTutorialScene> BingoTutorialSceneScript;
  Ref<BingoTutorialBoosts> Boosts;
  std::vector<Ref<Node>> CenterSlots;
  Ref<Node> BingoObject;
  Ref<Node> NoUsefullBalls;
  Ref<Node> BoostsTutorial;
  Ref<Node> GameEnded;
  Ref<Node> PlayerTimer;
  Ref<Node> OpponentTimer;
  Ref<Node> PlayerBoard;
  Ref<Node> OpponentBoard;
  Ref<Image> PlayerSquaresOverlay;
  Ref<Image> OpponentSquaresOverlay;
  Ref<Image> PlayerSquaresBorder;
  Ref<Image> OpponentSquaresBorder;
  Ref<Node> WrongAnswerObject;
  Ref<Node> WrongAnswerObject2;
  Ref<Image> Hand;
  // Where the hand's hint begins and ends, by right answers so far: the ball, or the slot, to take, and the
  // place that it belongs.
  std::vector<Ref<Node>> HandFrom;
  std::vector<Ref<Node>> HandTo;
  double HandRemainingWaitingTime = HandWaitingTime;
  bool IsHandCounting = false;
  Ref<Node> ExitPosition;
  int StepIndex = 0;
  int AnswerCount = 0;
  Ref<Node> MovedBall;
  Ref<Node> WrongAnswerSquare;

 private:
  Routine ShowMessage(std::string text, double waitTime);
  void ShowSquareHighlights(int count);
  void HideSquareHighlights();
  void ChangeTurn(bool isPlayerTurn);
  void ExitBall(const std::string& name);
  void MoveAllBalls();
  void InsertBall(int slot);
  void ActivateArrowAndDrag(const std::string& name, Color color);
  void DeactivateArrowAndDrag(const std::string& name);
  Routine OpponentTakes(std::string ball, std::string square);
  Routine NextTray(double pause);
  void ArmHand();
  void PointTheWay();
  void Finish();
  void BingoTutorialCompletedCallback(const std::string& status, const std::string& text);
  void SendCompletion();

  Routine AfterFirstAnswer();
  Routine AfterSecondAnswer(std::string ballName);
  void AfterBoost();
  Routine AfterLastAnswer(std::string ballName);

  int completionAttempts_ = 0;
};

// The panel that ends the tutorial. It steps out of sight while the rules' pages are open.
class BingoTutorialEndedPopup : public Component {
 public:
  void Declare(Declaration& declare) override;

  void ShowHowToPlay();
  void PagingPopupClosed();
};

}  // namespace bingo
