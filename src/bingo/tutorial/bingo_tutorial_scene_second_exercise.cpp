/*
 * Plays a scripted game in two phases, driven by the two counters StepIndex and AnswerCount.
 * NextStep walks through the instruction panels and then opens the game; from there each call to
 * CorrectAnswer raises AnswerCount and runs the next stage of the script, while WrongAnswer and
 * CloseWrongAnwser show a mistake and take it back without advancing. The stages are coroutines
 * that share the ball slots, the ball queue and the list of square highlights, and they consume
 * the latter two from the front, so the order of the scene's lists has to match the order of the
 * script. A hand hint runs beside all this from Update. The last stage ends in Finish, which
 * reports the completion and repeats the report until the server accepts it.
 */
#include "bingo/tutorial/bingo_tutorial_scene_second_exercise.h"

#include <algorithm>
#include <cmath>

#include "bingo/table/ball.h"
#include "bingo/tutorial/bingo_tutorial_boosts.h"
#include "bingo/tutorial/bingo_tutorial_click_handler.h"
#include "bingo/tutorial/bingo_tutorial_drag_handler.h"
#include "bingo/tutorial/bingo_tutorial_scene.h"
#include "bingo/tutorial/bingo_tutorial_scene_first_exercise.h"
#include "core/log/error_manager.h"
#include "core/log/tutorial_analytics.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_prefs_names.h"

namespace bingo {
namespace {

constexpr Color Clear{0, 0, 0, 0};
constexpr Color Shade{0, 0, 0, 0.18F};
constexpr Color BoostBallArrow{0, 0.894F, 1, 1};
// The balls that the second turn offers, all of which mark nothing on the player's card.
constexpr std::array UselessBalls = {"B65", "B27", "B54", "B61", "B49"};
// The completion request is repeated after these pauses, the last one over and over.
constexpr double FirstRetryPause = 1;
constexpr double LongestRetryPause = 60;

void Log(std::string_view message, int number) { ErrorManager::ClientLog(message, std::to_string(number)); }

// A ball that is being destroyed no longer counts, so its slot is free for MoveAllBalls at once.
// An empty result means a free slot.
Ref<Node> BallIn(const Ref<Node>& slot) {
  for (const Ref<Node>& child : slot->Children()) {
    if (child->Get<Ball>() && !child->IsBeingDestroyed()) return child;
  }
  return {};
}

// Both handlers must agree, since the player may tap or drag the same ball. The ball needs both
// components.
void SetRightness(const Ref<Node>& ball, bool isRight) {
  ball->Get<BingoTutorialClickHandler>()->IsCorrectAnswer = isRight;
  ball->Get<BingoTutorialDragHandler>()->IsCorrectAnswer = isRight;
}

}  // namespace

REGISTER_COMPONENT(BingoTutorialSceneSecondExercise);
REGISTER_COMPONENT(BingoTutorialEndedPopup);

void BingoTutorialSceneSecondExercise::Declare(Declaration& declare) {
  declare.Field("InstructionSteps", InstructionSteps);
  declare.Field("SquareHighlights", SquareHighlights);
  declare.Field("BallsQueue", BallsQueue);
  declare.Field("Dog", Dog);
  declare.Field("FirstBall", FirstBall);
  declare.Field("TextBubble", TextBubble);
  declare.Field("TextBubbleText", TextBubbleText);
  declare.Field("DontDrag", DontDrag);
  declare.Field("OpponentCardsContainer", OpponentCardsContainer);
  declare.Field("BingoTutorialSceneScript", BingoTutorialSceneScript);
  declare.Field("Boosts", Boosts);
  declare.Field("CenterSlots", CenterSlots);
  declare.Field("BingoObject", BingoObject);
  declare.Field("NoUsefullBalls", NoUsefullBalls);
  declare.Field("BoostsTutorial", BoostsTutorial);
  declare.Field("GameEnded", GameEnded);
  declare.Field("PlayerTimer", PlayerTimer);
  declare.Field("OpponentTimer", OpponentTimer);
  declare.Field("PlayerBoard", PlayerBoard);
  declare.Field("OpponentBoard", OpponentBoard);
  declare.Field("PlayerSquaresOverlay", PlayerSquaresOverlay);
  declare.Field("OpponentSquaresOverlay", OpponentSquaresOverlay);
  declare.Field("PlayerSquaresBorder", PlayerSquaresBorder);
  declare.Field("OpponentSquaresBorder", OpponentSquaresBorder);
  declare.Field("WrongAnswerObject", WrongAnswerObject);
  declare.Field("WrongAnswerObject2", WrongAnswerObject2);
  declare.Field("Hand", Hand);
  declare.Field("HandFrom", HandFrom);
  declare.Field("HandTo", HandTo);
  declare.Operation("NextStep", this, &BingoTutorialSceneSecondExercise::NextStep);
  declare.Operation("CloseWrongAnwser", this, &BingoTutorialSceneSecondExercise::CloseWrongAnwser);
  declare.Operation("DestroyNoUsefullBalls", this, &BingoTutorialSceneSecondExercise::DestroyNoUsefullBalls);
}

void BingoTutorialSceneSecondExercise::Start() {
  Log("Bingo Tutorial Second Exercise", 1);
  // The list needs at least one step, because front() on an empty vector is undefined.
  InstructionSteps.front()->SetActive(true);
  ExitPosition = Find("ExitPosition");
  Hand->SetAlpha(0);
  EventManager::StartListening(eventNames::StartedDraggingCard, {this, [this] { HideHand(); }});
}

void BingoTutorialSceneSecondExercise::NextStep() {
  // After the last step StepIndex equals the size of the list, so further calls do nothing and the
  // game cannot be opened twice.
  if (StepIndex >= std::ssize(InstructionSteps)) return;
  InstructionSteps[StepIndex]->Destroy();
  // CorrectAnswer uses the same sum before it raises AnswerCount, so the numbers run on without a
  // gap. With five steps the instructions report 7 to 11, and the first right answer reports 0 + 5
  // + 7 = 12.
  TutorialAnalytics::Step(StepIndex + AnswerCount + 7);
  ++StepIndex;
  Log("Bingo Tutorial Second Exercise", StepIndex + 1);
  if (StepIndex < std::ssize(InstructionSteps)) {
    // The first ball is out of sight from the fifth step on and returns below, when the game
    // opens.
    if (StepIndex == 4) FirstBall->SetActive(false);
    InstructionSteps[StepIndex]->SetActive(true);
    return;
  }
  Dog->SetActive(true);
  // Run does not wait for the message, so the highlights, the turn and the hint are set up while
  // the bubble is still opening.
  Run(ShowMessage("PICK THE BEST BALL", 3));
  ShowSquareHighlights(2);
  ChangeTurn(true);
  FirstBall->SetActive(true);
  ArmHand();
}

// The hint.

void BingoTutorialSceneSecondExercise::ArmHand() {
  HandRemainingWaitingTime = HandWaitingTime;
  IsHandCounting = true;
}

void BingoTutorialSceneSecondExercise::Update() {
  if (!IsHandCounting) return;
  // Counts down only between ArmHand or CloseWrongAnwser and the next HideHand. The wait is
  // refilled before the hint plays, so the hint repeats every 5 seconds until the player acts.
  HandRemainingWaitingTime -= FrameTime;
  if (HandRemainingWaitingTime > 0) return;
  HandRemainingWaitingTime = HandWaitingTime;
  PointTheWay();
}

void BingoTutorialSceneSecondExercise::PointTheWay() {
  // AnswerCount picks the hint, and the last one serves for any higher count: with three entries,
  // 3 answers give min(3, 2) = 2. HandFrom must not be empty, as size() - 1 would wrap around and
  // at() would throw; HandTo needs an entry for each one used here.
  const size_t way = std::min<size_t>(AnswerCount, HandFrom.size() - 1);
  const Ref<Node> hand = Hand->GetNode();
  // A hint that is still playing must let go of the hand before it is put back at the start.
  KillTweensOf(hand);
  hand->SetWorldPosition(HandFrom.at(way)->WorldPosition());
  Hand->SetAlpha(0);
  Sequence(hand)
      .Then(Hand->FadeTo(1, 1))
      .Then(hand->MoveWorldTo(HandTo.at(way)->WorldPosition(), 1))
      .Then(Hand->FadeTo(0, 1));
}

void BingoTutorialSceneSecondExercise::HideHand() {
  // Fading alone would not be enough: the countdown has to stop too, or Update would bring the
  // hand back.
  IsHandCounting = false;
  KillTweensOf(Hand->GetNode());
  Hand->FadeTo(0, 0.25);
}

// What the script does with the table.

Routine BingoTutorialSceneSecondExercise::ShowMessage(std::string text, double waitTime) {
  // The text is a parameter by value because the coroutine outlives the caller's temporary. The
  // bubble takes half a second each way, so a waitTime of 3 keeps it up for about 4 seconds in
  // all.
  TextBubbleText->SetText(text);
  co_await TextBubble->ScaleTo(1, 0.5);
  co_await Seconds(waitTime);
  co_await TextBubble->ScaleTo(0, 0.5);
}

void BingoTutorialSceneSecondExercise::ShowSquareHighlights(int count) {
  // Shows the first entries of what is left in the list; a count beyond its end is cut to its
  // size.
  for (int index = 0; index < std::min<int>(count, std::ssize(SquareHighlights)); ++index) {
    SquareHighlights[index]->SetActive(true);
  }
}

void BingoTutorialSceneSecondExercise::HideSquareHighlights() {
  // Removes the leading active entries, so the next group moves to the front for the next
  // ShowSquareHighlights. The script shows groups of 2, 3, 3 and 4, hence 12 entries in that
  // order. Entries of later groups must be inactive, or they would be removed with the current
  // one. With nothing shown, the call does nothing.
  while (!SquareHighlights.empty() && SquareHighlights.front()->IsActive()) {
    SquareHighlights.front()->SetActive(false);
    SquareHighlights.erase(SquareHighlights.begin());
  }
}

void BingoTutorialSceneSecondExercise::ChangeTurn(bool isPlayerTurn) {
  struct Side {
    Ref<Node> board;
    Ref<Image> overlay;
    Ref<Image> border;
  };
  const Side player{PlayerBoard, PlayerSquaresOverlay, PlayerSquaresBorder};
  const Side opponent{OpponentBoard, OpponentSquaresOverlay, OpponentSquaresBorder};
  // Both sides get the same set of tweens with opposite targets, so a call is complete for either
  // turn and does not depend on whose turn it was.
  const Side& active = isPlayerTurn ? player : opponent;
  const Side& other = isPlayerTurn ? opponent : player;
  active.board->ScaleTo(1, 0.5);
  active.overlay->TintTo(Clear, 0.25);
  active.border->FadeTo(1, 0.25);
  other.board->ScaleTo(0.95, 0.5);
  other.overlay->TintTo(Shade, 0.25);
  other.border->FadeTo(0, 0.25);
  PlayerTimer->SetActive(isPlayerTurn);
  OpponentTimer->SetActive(!isPlayerTurn);
}

void BingoTutorialSceneSecondExercise::ExitBall(const std::string& name) {
  // Without a name the ball in the first slot goes. If there is no such ball, the error is logged
  // and the script carries on.
  const Ref<Node> ball = name.empty() ? BallIn(CenterSlots.at(0)) : Find(name);
  if (!ball) return ErrorManager::ClientError("Bingo Tutorial has no ball to let go", name);
  ball->Get<Ball>()->PutArrowsAway();
  // The new parent frees the slot at once, which MoveAllBalls relies on when it runs before the
  // ball has finished its four turns.
  ball->SetParent(ExitPosition);
  ball->MoveYTo(0, 4);
  ball->RotateTo(-1440, 4);
}

// Closes the gaps from the front, one ball per pass, and keeps the order of the balls. With five
// slots of which 0 and 2 are empty, the ball of slot 1 goes to 0, that of 3 to 1 and that of 4 to
// 2, which leaves 3 and 4 free. It ends when no ball stands behind a gap.
void BingoTutorialSceneSecondExercise::MoveAllBalls() {
  for (;;) {
    const auto empty = std::ranges::find_if(CenterSlots, [](const Ref<Node>& slot) { return !BallIn(slot); });
    if (empty == CenterSlots.end()) return;
    const auto next =
        std::find_if(empty + 1, CenterSlots.end(), [](const Ref<Node>& slot) { return BallIn(slot); });
    if (next == CenterSlots.end()) return;

    const Ref<Node> ball = BallIn(*next);
    const double distance = static_cast<double>(next - empty);
    const Ref<Ball> script = ball->Get<Ball>();
    script->PutArrowsAway();
    KillTweensOf(ball);
    // The parent changes now and only the picture follows later. The next pass looks at the
    // parents, so without this line it would find the same gap again and the loop would not end.
    ball->SetParent(*empty);
    ball->MoveTo({}, 0.25 * distance).OnComplete({script, [script] { script->BringArrowsBack(); }});
    // One whole turn for each slot passed, so the ball stops at the angle it had. Two slots take
    // 0.5 seconds and 720 degrees.
    ball->RotateTo(ball->Rotation() + 360 * distance, 0.25 * distance);
  }
}

void BingoTutorialSceneSecondExercise::InsertBall(int slot) {
  // The script calls this eight times, twice for each of four trays, so the queue should hold
  // eight balls in the order of play. When it is empty, the slot stays empty and the script goes
  // on.
  if (BallsQueue.empty()) return ErrorManager::ClientError("Bingo Tutorial ran out of balls");
  const Ref<Node> ball = BallsQueue.front();
  BallsQueue.erase(BallsQueue.begin());
  const Ref<Ball> script = ball->Get<Ball>();
  // The higher the slot, the shorter the way in: slot 3 takes 2 turns and 1 second, slot 4 takes 1
  // turn and half a second.
  const double turns = 5 - slot;
  ball->SetActive(true);
  script->PutArrowsAway();
  ball->SetParent(CenterSlots.at(slot));
  ball->SetScale(0);
  ball->ScaleTo(1, 1);
  ball->MoveTo({}, turns * 0.5).OnComplete({script, [script] { script->BringArrowsBack(); }});
  ball->RotateTo(ball->Rotation() + 360 * turns, turns * 0.5);
}

void BingoTutorialSceneSecondExercise::ActivateArrowAndDrag(const std::string& name, Color color) {
  // The ball must exist, as it is used without a check; DeactivateArrowAndDrag, in contrast, skips
  // a missing one.
  const Ref<Node> ball = Find(name);
  const Ref<Ball> script = ball->Get<Ball>();
  script->PaintArrow(true, color);
  script->RightArrow->SetActive(true);
  SetRightness(ball, true);
}

void BingoTutorialSceneSecondExercise::DeactivateArrowAndDrag(const std::string& name) {
  const Ref<Node> ball = Find(name);
  if (!ball) return;
  ball->Get<Ball>()->RightArrow->SetActive(false);
  SetRightness(ball, false);
}

Routine BingoTutorialSceneSecondExercise::OpponentTakes(std::string ballName, std::string square) {
  const Ref<Node> ball = Find(ballName);
  const Ref<Node> target = OpponentCardsContainer->Child(square);
  ball->Get<Ball>()->PutArrowsAway();
  // Leaving the slot at once lets the following MoveAllBalls close the gap.
  ball->SetParent(target);
  ball->MoveTo({}, 1);
  HideSquareHighlights();
  // Covers the 1 second flight and a short rest, so that the square is marked after the ball has
  // landed on it.
  co_await Seconds(1.5);
  MarkSquare(target);
  ball->Destroy();
  co_await Seconds(0.5);
}

// Lets one ball out at the bottom and two in at the top.
Routine BingoTutorialSceneSecondExercise::NextTray(double pause) {
  // InsertBall does not look whether its slot is taken, so two balls must have left the five slots
  // before this call. The routine returns right after the second insertion, while the balls are
  // still rolling.
  MoveAllBalls();
  co_await Seconds(pause);
  InsertBall(3);
  co_await Seconds(pause);
  InsertBall(4);
}

// The script, by right answers.

Routine BingoTutorialSceneSecondExercise::CorrectAnswer(std::string ballName) {
  if (AnswerCount >= LastAnswer) co_return;
  HideHand();
  HandRemainingWaitingTime = HandWaitingTime;
  TutorialAnalytics::Step(AnswerCount + StepIndex + 7);
  // Raised before the first co_await, so an answer that arrives while a stage is still waiting
  // counts as the next one and not as the same one again.
  ++AnswerCount;
  Log("Bingo Tutorial Second Exercise Correct Answer", AnswerCount);
  switch (AnswerCount) {
    case 1:
      co_await AfterFirstAnswer();
      break;
    case 2:
      co_await AfterSecondAnswer(ballName);
      break;
    case 3:
      // The third answer is the use of the boost, so this stage needs no ball name.
      AfterBoost();
      break;
    default:
      co_await AfterLastAnswer(ballName);
  }
}

Routine BingoTutorialSceneSecondExercise::AfterFirstAnswer() {
  Run(ShowMessage("GREAT! YOU BLOCKED THE OPPONENT\nFROM GETTING A BINGO", 2.25));
  Find("B9")->ScaleTo(0, 1);
  Boosts->ChangeBoostProgress(1);
  DontDrag->SetActive(true);
  co_await Seconds(2);

  HideSquareHighlights();
  ExitBall("B50");
  co_await Seconds(0.3);
  ChangeTurn(false);
  co_await NextTray(0.3);
  ShowSquareHighlights(3);
  Run(ShowMessage(ToUpper("Now its your opponent's turn. Lets see what he does"), 4));
  // The message lasts about 5 seconds, so the opponent moves while the bubble is still up.
  co_await Seconds(4);

  co_await OpponentTakes("B15", "OpponentSquares/2");
  ExitBall("B38");
  co_await Seconds(0.3);
  co_await NextTray(0.3);
  co_await Seconds(1);

  ChangeTurn(true);
  // Each of the five counts as right, because the lesson is that none of them helps; whichever is
  // played becomes the second answer.
  for (const char* ball : UselessBalls) ActivateArrowAndDrag(ball, White);
  // The node stays active with its component off until DestroyNoUsefullBalls turns the component
  // on again and the node off.
  DontDrag->Get<BingoTutorialDontDrag>()->SetEnabled(false);
  co_await Seconds(1);
  // The stage stops here. DestroyNoUsefullBalls carries on when the panel is dismissed, and it
  // alone arms the hint for the second answer.
  NoUsefullBalls->SetActive(true);
  Dog->SetActive(false);
}

void BingoTutorialSceneSecondExercise::DestroyNoUsefullBalls() {
  NoUsefullBalls->Destroy();
  Dog->SetActive(true);
  DontDrag->Get<BingoTutorialDontDrag>()->SetEnabled(true);
  DontDrag->SetActive(false);
  ArmHand();
}

Routine BingoTutorialSceneSecondExercise::AfterSecondAnswer(std::string ballName) {
  DontDrag->SetActive(true);
  HideSquareHighlights();
  Find(ballName)->ScaleTo(0, 1);
  // The useless balls that remain must stop counting as right answers before the game goes on.
  for (const char* ball : UselessBalls) DeactivateArrowAndDrag(ball);
  Boosts->ChangeBoostProgress(2);
  // The played ball is gone already, so another one has to leave: B65 as a rule, and B27 if B65
  // was the one played. After "B54", for example, B65 goes.
  ExitBall(ballName == "B65" ? "B27" : "B65");
  co_await Seconds(0.3);
  co_await NextTray(0.4);
  ShowSquareHighlights(3);
  ChangeTurn(false);
  co_await Seconds(4);

  co_await OpponentTakes("B74", "OpponentSquares/22");
  ExitBall("");
  co_await Seconds(0.3);
  co_await NextTray(0.3);
  ShowSquareHighlights(4);
  ChangeTurn(true);
  BoostsTutorial->SetActive(true);
  // Placed under the boost panel for the time of the lesson; AfterBoost puts it back.
  Boosts->GetNode()->SetParent(BoostsTutorial);
  Boosts->IsAllowClick = true;
}

void BingoTutorialSceneSecondExercise::AfterBoost() {
  // Has to come before the Destroy, which would otherwise take the boost bar along with its
  // parent.
  Boosts->GetNode()->SetParent(Find("Boosts"));
  BoostsTutorial->Destroy();
  DontDrag->SetActive(false);
  ActivateArrowAndDrag("B56", BoostBallArrow);
  ArmHand();
}

Routine BingoTutorialSceneSecondExercise::AfterLastAnswer(std::string ballName) {
  co_await Seconds(0.3);
  HideSquareHighlights();
  const Ref<Node> ball = Find(ballName);
  // The ball's parent is taken to be the square it landed on, so the square is marked before the
  // ball is destroyed.
  MarkSquare(ball->Parent());
  ball->Destroy();
  OpponentBoard->ScaleTo(1, 0.5);
  co_await Seconds(0.3);
  BingoObject->SetActive(true);
  co_await Seconds(3);
  Finish();
}

// The end.

void BingoTutorialSceneSecondExercise::Finish() {
  // The panel and the stored flag do not wait for the server's reply; the completion request may
  // still be repeating behind them.
  GameEnded->SetActive(true);
  SendCompletion();
  Preferences::SetInt(PlayerPrefsNames::BingoIsCompletedTutorial, 1);
  TutorialAnalytics::Complete();
}

void BingoTutorialSceneSecondExercise::SendCompletion() {
  // Counted before the request, so the callback sees 1 after the first attempt.
  ++completionAttempts_;
  HttpRequestHelper::BingoTutorialCompleted(
      {this, &BingoTutorialSceneSecondExercise::BingoTutorialCompletedCallback});
}

// The server pays the tutorial's bonus once, however often it hears of the end, so asking again is safe. The
// pauses grow so that a server that is down is not pressed.
void BingoTutorialSceneSecondExercise::BingoTutorialCompletedCallback(const std::string& status,
                                                                      const std::string& text) {
  // Success is an empty status together with some text. An empty reply without a status counts as
  // a failure and is repeated.
  if (status.empty() && !text.empty()) return;
  ErrorManager::ClientError("Failed to collect bingo tutorial bonus", status);
  // Doubles with each attempt: 1, 2, 4, 8, 16 and 32 seconds, then 60 in place of 64 and from
  // there on. The number of attempts has no limit.
  const double pause = std::min(LongestRetryPause, FirstRetryPause * std::pow(2, completionAttempts_ - 1));
  After(pause, [this] { SendCompletion(); });
}

// The wrong answers.

Routine BingoTutorialSceneSecondExercise::WrongAnswer(Ref<Node> ball, bool isGoToBoost,
                                                      Ref<Node> wrongAnswerSquare) {
  // The ball and the square are kept for CloseWrongAnwser, which undoes the move. Both are
  // overwritten on each mistake, and the square may be empty.
  MovedBall = ball;
  HideHand();
  Log("Bingo Tutorial Second Exercise Wrong Answer", StepIndex + 1);
  WrongAnswerSquare = wrongAnswerSquare;
  if (isGoToBoost) {
    Boosts->ChangeBoostProgress(1);
    ball->ScaleTo(0, 0.5);
  } else if (WrongAnswerSquare) {
    MarkSquare(WrongAnswerSquare);
    ball->SetScale(0);
  }
  // Leaves the player time to see the result of the move before the panel covers it. The panel
  // depends on whether a right answer has been given yet.
  co_await Seconds(0.75);
  (AnswerCount == 0 ? WrongAnswerObject : WrongAnswerObject2)->SetActive(true);
}

void BingoTutorialSceneSecondExercise::CloseWrongAnwser() {
  WrongAnswerObject->SetActive(false);
  WrongAnswerObject2->SetActive(false);
  // After a mistake the hint comes in half a second instead of 5; Update then returns to the full
  // wait.
  HandRemainingWaitingTime = 0.5;
  IsHandCounting = true;
  Boosts->ChangeBoostProgress(0);
  if (WrongAnswerSquare) UnmarkSquare(WrongAnswerSquare);
  if (!MovedBall) return;
  // Back to the origin of its parent, and from there it grows to full size again, since
  // WrongAnswer shrank it.
  MovedBall->SetPosition({});
  MovedBall->ScaleTo(1, 0.5);
}

void BingoTutorialEndedPopup::Declare(Declaration& declare) {
  declare.Operation("ShowHowToPlay", this, &BingoTutorialEndedPopup::ShowHowToPlay);
  declare.Operation("PagingPopupClosed", this, &BingoTutorialEndedPopup::PagingPopupClosed);
}

void BingoTutorialEndedPopup::ShowHowToPlay() {
  EventManager::StartListening(eventNames::PagingPopupClosed, {this, [this] { PagingPopupClosed(); }});
  // The panel is moved far away and stays active, and PagingPopupClosed brings it back.
  GetNode()->SetWorldPosition({10000, 10000});
}

void BingoTutorialEndedPopup::PagingPopupClosed() {
  // Expects the panel's resting place to be the origin of its parent.
  GetNode()->SetPosition({});
  EventManager::StopListening(eventNames::PagingPopupClosed, this);
}

}  // namespace bingo
