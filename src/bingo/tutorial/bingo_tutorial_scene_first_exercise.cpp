/*
 * Runs the first exercise as a list of panels, of which NextStep destroys one and shows the next.
 * On the last but one a hand, timed by Update, points the way until a ball starts to move. A right
 * answer leads to the closing panel, which drops coins and asks the scene for the next exercise; a
 * wrong one brings up a message, and CloseWrongAnswer clears it and puts the ball back.
 */
#include "bingo/tutorial/bingo_tutorial_scene_first_exercise.h"

#include "bingo/tutorial/bingo_tutorial_boosts.h"
#include "bingo/tutorial/bingo_tutorial_scene.h"
#include "core/log/error_manager.h"
#include "core/log/tutorial_analytics.h"
#include "platform/audio/audio_player.h"

namespace bingo {
namespace {

constexpr Color NumberInk{0.196F, 0.196F, 0.196F, 1};

void Log(std::string_view message, int number) { ErrorManager::ClientLog(message, std::to_string(number)); }

}  // namespace

void MarkSquare(const Ref<Node>& square, bool isHeard) {
  const Ref<Node> mark = square->Child("Marked");
  // Switched off before the mark is shown, or the stamp would be heard.
  if (const Ref<AudioPlayer> sound = mark->Get<AudioPlayer>(); sound && !isHeard) sound->SetEnabled(false);
  mark->SetActive(true);
  for (const Ref<Text>& number : square->Child("Number")->GetAllBelow<Text>()) number->SetColor(White);
}

void UnmarkSquare(const Ref<Node>& square) {
  square->Child("Marked")->SetActive(false);
  for (const Ref<Text>& number : square->Child("Number")->GetAllBelow<Text>()) number->SetColor(NumberInk);
}

REGISTER_COMPONENT(BingoTutorialSceneFirstExercise);
REGISTER_COMPONENT(BingoTutorialSceneExerciseCompleted);

void BingoTutorialSceneFirstExercise::Declare(Declaration& declare) {
  declare.Field("Steps", Steps);
  declare.Field("TurnOnObjects", TurnOnObjects);
  declare.Field("WrongAnswerObject", WrongAnswerObject);
  declare.Field("WrongAnswerSquare", WrongAnswerSquare);
  declare.Field("BingoTutorialSceneScript", BingoTutorialSceneScript);
  declare.Field("Hand", Hand);
  declare.Field("HandTarget", HandTarget);
  declare.Field("PlayerTimer", PlayerTimer);
  declare.Field("PlayerBoosts", PlayerBoosts);
  declare.Operation("NextStep", this, &BingoTutorialSceneFirstExercise::NextStep);
  declare.Operation("CloseWrongAnswer", this, &BingoTutorialSceneFirstExercise::CloseWrongAnswer);
}

void BingoTutorialSceneFirstExercise::Start() {
  Log("Bingo Tutorial First Exercise", 1);
  Steps.front()->SetActive(true);
  WrongAnswerObject->SetActive(false);
  HandStartPosition = Hand->GetNode()->WorldPosition();
  Hand->SetAlpha(0);
  // The click and drag handlers raise this when a ball starts to move.
  EventManager::StartListening(eventNames::StartedDraggingCard, {this, [this] { HideHand(); }});
}

void BingoTutorialSceneFirstExercise::NextStep() {
  if (StepIndex >= std::ssize(Steps)) return;
  Steps[StepIndex]->Destroy();
  ++StepIndex;
  // StepIndex now equals the number of steps finished, while the log counts from one the step
  // being entered: leaving the first panel gives 1 here and 2 there.
  TutorialAnalytics::Step(StepIndex);
  Log("Bingo Tutorial First Exercise", StepIndex + 1);
  if (StepIndex == std::ssize(Steps)) return BingoTutorialSceneScript->NextExercise();

  Steps[StepIndex]->SetActive(true);
  // Of five steps this is index 3, the closing panel being index 4.
  if (StepIndex + 2 == std::ssize(Steps)) {
    PlayerTimer->SetActive(true);
    for (const Ref<Node>& object : TurnOnObjects) object->SetActive(true);
    HandRemainingWaitingTime = HandWaitingTime;
    IsHandCounting = true;
  }
}

void BingoTutorialSceneFirstExercise::Update() {
  if (!IsHandCounting || !Hand) return;
  HandRemainingWaitingTime -= FrameTime;
  if (HandRemainingWaitingTime > 0) return;
  // The hint takes three seconds in all, so it is over before the next is due after five.
  HandRemainingWaitingTime = HandWaitingTime;
  PointTheWay();
}

void BingoTutorialSceneFirstExercise::PointTheWay() {
  const Ref<Node> hand = Hand->GetNode();
  // The move runs on the node and the fades on the image, so both are stopped before the hand
  // returns to its start.
  KillTweensOf(hand);
  KillTweensOf(Hand);
  hand->SetWorldPosition(HandStartPosition);
  Hand->SetAlpha(0);
  Sequence(hand)
      .Then(Hand->FadeTo(1, 1))
      .Then(hand->MoveWorldTo(HandTarget->WorldPosition(), 1))
      .Then(Hand->FadeTo(0, 1));
}

void BingoTutorialSceneFirstExercise::HideHand() {
  IsHandCounting = false;
  if (!Hand) return;
  KillTweensOf(Hand->GetNode());
  Hand->FadeTo(0, 0.25);
}

void BingoTutorialSceneFirstExercise::CorrectAnswer(const std::string& ballName) {
  Log("Bingo Tutorial First Exercise Correct Answer", StepIndex + 1);
  // The ball handlers have made a right ball the child of its square by now, so its parent is the
  // square to mark. The mark comes first, while the ball can still lead to it.
  if (const Ref<Node> ball = Find(ballName); ball && ball->Parent()->Child("Marked")) {
    MarkSquare(ball->Parent());
    ball->Destroy();
  }
  HideHand();
  NextStep();
  // The hint is not needed again; Update and HideHand both check for the missing hand.
  if (Hand) Hand->GetNode()->Destroy();
}

Routine BingoTutorialSceneFirstExercise::WrongAnswer(Ref<Node> ball, bool isGoToBoost) {
  MovedBall = ball;
  Log("Bingo Tutorial First Exercise Wrong Answer", StepIndex + 1);
  HideHand();
  if (isGoToBoost) {
    PlayerBoosts->ChangeBoostProgress(1);
    ball->ScaleTo(0, 0.5);
  } else {
    MarkSquare(WrongAnswerSquare);
    ball->SetScale(0);
  }
  co_await Seconds(1);
  WrongAnswerObject->SetActive(true);
}

void BingoTutorialSceneFirstExercise::CloseWrongAnswer() {
  WrongAnswerObject->SetActive(false);
  HandRemainingWaitingTime = 0.5;
  IsHandCounting = true;
  // Which way the ball went wrong is not remembered, so both outcomes are undone: the boost step
  // and the marked square.
  PlayerBoosts->ChangeBoostProgress(0);
  UnmarkSquare(WrongAnswerSquare);
  if (!MovedBall) return;
  // The ball has been shrunk to nothing, so its jump home is not seen before it grows back.
  MovedBall->SetPosition({});
  MovedBall->ScaleTo(1, 0.5);
}

void BingoTutorialSceneExerciseCompleted::Declare(Declaration& declare) {
  declare.Field("BingoTutorialSceneScript", BingoTutorialSceneScript);
}

void BingoTutorialSceneExerciseCompleted::Start() { Run(Celebrate()); }

Routine BingoTutorialSceneExerciseCompleted::Celebrate() {
  co_await Seconds(2);
  const Ref<Node> coins = Resources().LoadTemplate("Prefabs/FallingCoins540").Create(Find("Canvas"));
  coins->SetPosition({});
  coins->BringToFront();
  co_await Seconds(1.5);
  // This ends in NextStep destroying the panel, so it has to be the last thing done here.
  BingoTutorialSceneScript->NextExercise();
}

}  // namespace bingo
