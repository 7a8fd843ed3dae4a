// The Bingo tutorials: Max's story in the lobby, the two exercises before the first match, and the coach
// marks of that match.
#include "bingo/table/ball.h"
#include "bingo/table/bingo_check.h"
#include "bingo/tutorial/bingo_game_tutorial.h"
#include "bingo/tutorial/bingo_tutorial_boosts.h"
#include "bingo/tutorial/bingo_tutorial_scene_first_exercise.h"
#include "bingo/tutorial/bingo_tutorial_scene_second_exercise.h"
#include "cards/table/player_timer.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "drive/play.h"
#include "platform/scene/canvas.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/bingo_seat.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace bingo;
using testing::SizeIs;

constexpr auto Finished = "tutorial/bingoTutorialFinished";
constexpr auto FirstNext = "op:BingoTutorialSceneFirstExercise.NextStep";
constexpr auto SecondNext = "op:BingoTutorialSceneSecondExercise.NextStep";
constexpr auto CloseFirstWrong = "op:BingoTutorialSceneFirstExercise.CloseWrongAnswer";
constexpr auto CloseSecondWrong = "op:BingoTutorialSceneSecondExercise.CloseWrongAnwser";
constexpr auto BoostButton = "op:BingoTutorialBoosts.ButtonClicked";

bool IsMarked(const std::string& square) { return Find(square)->Child("Marked")->IsActive(); }
// What the services heard of the event, in order: its parameters.
std::vector<Json> Tracked(const std::string& name) {
  std::vector<Json> heard;
  for (const std::string& line : Split(Trim(ReadFile(DataFolder() / "events.jsonl").value_or("")), "\n")) {
    const Json event = Json::Parse(line);
    if (event.StringOr("name") == name)
      heard.push_back(Json(event["parameters"]).Set("service", event.StringOr("service")));
  }
  return heard;
}

bool IsStepFilled(const std::string& bar, int step) {
  return Find<Image>(fmt::format("{0}/Step{1}/Checkbox{1}", bar, step))->IsEnabled();
}

class BingoTutorial : public Journey {
 protected:
  // A newcomer who has left the card tutorials and Max's story aside.
  void ReachBingoLobby() {
    StartInLobby(*this, {.tutorialsDone = false});
    SwitchToBingo(*this);
  }
  void Enter() {
    ReachBingoLobby();
    OpenBingoRoom(*this, 1000);
    Tap("op:BingoRoomInfoPopup.PlayGame");
    UntilScene("BingoTutorial");
  }
  // Waits for an answer's panel, or the next turn, to settle.
  void UntilPanel(const std::string& target) {
    UntilUsable(target, 30);
    Wait(0.5);
  }
  int Answers() { return FindAny<BingoTutorialSceneSecondExercise>()->AnswerCount; }

  void PlayFirstExercise() {
    for (int step = 0; step < 3; ++step) TapWhenUsable(FirstNext);
    UntilShown("B21");
    // The hand comes when the player has not moved for a while.
    const Ref<Image> hand = FindAny<BingoTutorialSceneFirstExercise>()->Hand;
    Until([&] { return hand->Alpha() > 0.9; }, "the hand to point", 7);
    Snap("bingo-tutorial-practice");
    // A drop beside the card takes the ball back and counts nothing.
    Drag("B21", "PlayerZone");
    Wait(1.5);
    EXPECT_EQ(Find("B21")->Parent()->Name(), "Center2");
    EXPECT_TRUE(IsShown("Step4"));

    // Two wrong kinds: one marks a square that does not help, one marks nothing.
    for (const char* ball : {"B44", "B3"}) {
      Tap(ball);
      UntilPanel(CloseFirstWrong);
      EXPECT_EQ(IsMarked("PlayerSquares/12"), std::string(ball) == "B44");
      EXPECT_EQ(IsStepFilled("PracticeBar", 1), std::string(ball) == "B3");
      Snap(fmt::format("bingo-tutorial-practice-wrong-{}", ball));
      Tap(CloseFirstWrong);
      Wait(1);
      EXPECT_FALSE(IsMarked("PlayerSquares/12"));
      EXPECT_FALSE(IsStepFilled("PracticeBar", 1));
      EXPECT_EQ(Find(ball)->Scale(), Vec2(1, 1));
      EXPECT_TRUE(IsShown("Step4"));
    }
    Drag("B21", "PlayerSquares/9");
    UntilShown("Step5", 5);
    Snap("bingo-tutorial-practice-done");
  }

  // Answers the second exercise, with one wrong ball before each answer that can be wrong.
  void PlaySecondExercise(const std::string& uselessBall) {
    UntilUsable(SecondNext, 10);
    // The player's ring, lit since the practice ball, is the only one until the turn passes.
    EXPECT_TRUE(IsShown("Player/Timer"));
    EXPECT_FALSE(IsShown("Opponent/Timer"));
    for (int step = 0; step < 5; ++step) {
      TapWhenUsable(SecondNext);
      Wait(0.6);
      Snap(fmt::format("bingo-tutorial-instruction-{}", step + 1));
    }
    Wait(5.5);
    Snap("bingo-tutorial-block");

    Tap("B50");
    UntilPanel(CloseSecondWrong);
    EXPECT_TRUE(IsStepFilled("PlayerBoostBar", 1));
    Snap("bingo-tutorial-block-wrong");
    Tap(CloseSecondWrong);
    Wait(1);
    EXPECT_FALSE(IsStepFilled("PlayerBoostBar", 1));
    EXPECT_EQ(Answers(), 0);

    Drag("B9", "PlayerBoostBar");
    Wait(3);
    Snap("bingo-tutorial-opponent");
    EXPECT_FALSE(IsShown("Player/Timer"));
    EXPECT_TRUE(IsShown("Opponent/Timer"));
    // While the opponent plays, a drag on the tray is stopped, and the opponent says whose turn it is.
    EXPECT_FALSE(IsShown("Opponent/TextBubble"));
    Drag("DontDrag", "PlayerBoostBar");
    Wait(0.6);
    EXPECT_TRUE(IsShown("Opponent/TextBubble"));
    Snap("bingo-tutorial-tray-blocked");
    UntilPanel("op:BingoTutorialSceneSecondExercise.DestroyNoUsefullBalls");
    EXPECT_TRUE(IsMarked("OpponentSquares/2"));
    Snap("bingo-tutorial-no-useful-balls");
    Tap("op:BingoTutorialSceneSecondExercise.DestroyNoUsefullBalls");
    Wait(0.5);

    Tap(uselessBall);
    // The button shows as soon as the bar is full, but works only once the lesson is about it.
    UntilShown("BoostsTutorial", 30);
    Wait(0.5);
    EXPECT_TRUE(IsMarked("OpponentSquares/22"));
    Snap("bingo-tutorial-boost");
    Tap(BoostButton);
    Wait(5);
    for (const char* square : {"PlayerSquares/3", "PlayerSquares/8", "PlayerSquares/23"}) {
      EXPECT_TRUE(Find(std::string(square) + "/MarkedBoost")) << square;
    }
    EXPECT_EQ(Answers(), 3);

    const std::string wrong = Find("Center4/B72") ? "B72" : "B5";
    Tap(wrong);
    UntilPanel(CloseSecondWrong);
    Snap("bingo-tutorial-line-wrong");
    Tap(CloseSecondWrong);
    Wait(6);
    Snap("bingo-tutorial-line");
    Drag("B56", "PlayerSquares/18");
    UntilShown("Bingo", 5);
    Snap("bingo-tutorial-bingo");
    UntilUsable("op:GameActions.PlayFromTransition", 10);
    Wait(1.5);
    Snap("bingo-tutorial-ended");
  }
};

// Whichever of the five useless balls is taken, the oldest other one leaves.
class BingoTutorialChoice : public BingoTutorial, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(, BingoTutorialChoice, testing::Values("B65", "B54"),
                         [](const auto& ball) { return std::string(ball.param); });

TEST_P(BingoTutorialChoice, TeachesByTapsAndDragsAndUndoesEveryWrongAnswer) {
  Enter();
  const int64_t balanceBefore = Services().FindAccount(PlayerStats::Id())->balance;
  PlayFirstExercise();
  PlaySecondExercise(GetParam());
  Wait(1);

  const std::string leaver = std::string(GetParam()) == "B65" ? "B27" : "B65";
  EXPECT_EQ(Find(leaver)->Parent()->Name(), "ExitPosition");
  EXPECT_EQ(Pref("BICT").AsInt(), 1);
  EXPECT_EQ(Pref("ISRUE").AsInt(), 1);
  const server::Account account = *Services().FindAccount(PlayerStats::Id());
  EXPECT_TRUE(account.Section("tutorial").Has("bingoCompleted"));
  EXPECT_EQ(account.balance, balanceBefore + 5000);
  EXPECT_THAT(Network().RequestsTo(Finished), SizeIs(1));

  // The steps run on from the first exercise's five to the second's five panels and four answers.
  std::vector<int> steps;
  for (const Json& step : Tracked("tutorial_step")) steps.push_back(step["step_index"].AsInt());
  EXPECT_THAT(steps, testing::ElementsAre(1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15));
  EXPECT_THAT(Tracked("tutorial_start"), SizeIs(1));
  EXPECT_THAT(Tracked("tutorial_complete"), SizeIs(1));
  const std::vector<Json> realUser = Tracked("real_user");
  ASSERT_THAT(realUser, SizeIs(2)) << "once to each service, at the first right answer only";
  EXPECT_NE(realUser[0].StringOr("service"), realUser[1].StringOr("service"));
  EXPECT_EQ(realUser[0].StringOr("UserId"), PlayerStats::Id());
}

// While the host says which card is whose, 16:9 leaves her no free place, and she stands over the lower left
// of Oscar's card. No shape puts her over more of it, and a wider window gives her the room at the left,
// where her bubble then covers less of it too; neither ever comes over the player's card, which the frame
// shows, nor off the screen.
TEST_F(BingoTutorial, TheHostSaysWhichCardIsWhoseWithBothCardsInSight) {
  Enter();
  PlayFirstExercise();
  UntilUsable(SecondNext, 10);
  ASSERT_TRUE(IsShown("Instruction1/Dealer"));
  const auto isOnScreen = [](const Rect& rect) {
    const Vec2 half = CanvasSize() * 0.5;
    return rect.min.x >= -half.x && rect.max.x <= half.x && rect.min.y >= -half.y && rect.max.y <= half.y;
  };
  for (const auto& [width, height] : {std::pair{1280, 720},
                                      {1280, 1024},
                                      {960, 720},
                                      {1280, 800},
                                      {1366, 768},
                                      {1800, 720},
                                      {2520, 1080},
                                      {3840, 1080}}) {
    FitCanvasTo(width, height);
    SCOPED_TRACE(fmt::format("{}x{}", width, height));
    for (const char* target : {"Instruction1/Dealer", "Instruction1/SpeechBubble", "Instruction1/B_Next"}) {
      const Rect rect = Find(target)->WorldRect();
      for (const char* card : {"OpponentBoard/Card", "PlayerBoard/Card"}) {
        EXPECT_FALSE(Overlap(rect, Find(card)->WorldRect())) << target << " over " << card;
      }
      EXPECT_TRUE(isOnScreen(rect)) << target;
    }
    EXPECT_FALSE(
        Overlap(Find("Instruction1/SpeechBubble")->WorldRect(), Find("Instruction1/Dealer")->WorldRect()));
    EXPECT_FALSE(
        Overlap(Find("Instruction1/B_Next")->WorldRect(), Find("Instruction1/SpeechBubble")->WorldRect()));
  }
  FitCanvasTo(1280, 720);
}

TEST_F(BingoTutorial, RepeatsTheCompletionUntilItIsHeardAndPaysOnce) {
  Enter();
  // The lesson's boost is the player's to use even without one, and the server hears nothing of it.
  PlayerStats::SetBingoBoosts(0);
  const int64_t balanceBefore = Services().FindAccount(PlayerStats::Id())->balance;
  AllowError("Failed to collect bingo tutorial bonus");
  AllowError(Finished);
  Network().Script(Finished, server::Fault::Answer(500, "busy"), 8);
  PlayFirstExercise();
  PlaySecondExercise("B61");
  // The flag does not wait for the server: the next room popup goes to the transition.
  EXPECT_EQ(Pref("BICT").AsInt(), 1);
  EXPECT_EQ(PlayerStats::BingoBoosts(), 1);
  EXPECT_THAT(Network().RequestsTo("bingoBoost"), testing::IsEmpty());
  Wait(40);
  EXPECT_GE(Network().RequestsTo(Finished).size(), 9U);
  const size_t asked = Network().RequestsTo(Finished).size();
  Wait(60);
  EXPECT_EQ(Network().RequestsTo(Finished).size(), asked) << "asked again after the server had answered";
  EXPECT_EQ(Services().FindAccount(PlayerStats::Id())->balance, balanceBefore + 5000);

  // The how-to-play pages open over the ended panel, which steps aside until they close.
  Tap("op:BingoTutorialEndedPopup.ShowHowToPlay");
  UntilUsable("op:Paging.Close");
  EXPECT_FALSE(IsShown("B_PlayNow"));
  Tap("op:Paging.Close");
  UntilUsable("B_PlayNow");

  Tap("B_PlayNow");
  UntilScene("BingoGame");
  UntilShown("FirstStep");
}

// The numbers fixed in the scene make every named ball do what the script says of it.
TEST_F(BingoTutorial, TheFixedCardsAgreeWithTheScript) {
  Enter();
  const Ref<Node> canvas = Find("Canvas");
  const auto card = [&](const std::string& path) {
    BingoSquares squares;
    for (int square = 1; square <= BingoSquareCount; ++square) {
      squares.push_back(canvas->Child<BingoSquare>(fmt::format("{}/{}", path, square)));
    }
    return squares;
  };
  const BingoSquares practice = card("FirstExercise/PlayerBoard/PlayerSquares");
  const BingoSquares player = card("SecondExercise/PlayerBoard/PlayerSquares");
  const BingoSquares opponent = card("SecondExercise/OpponentBoard/OpponentSquares");
  const BingoCheck check;
  const auto index = [](const BingoSquares& squares, int number) { return OpenSquareIndex(squares, number); };

  // The practice: 21 completes a row, 44 marks a square of no use, the others mark nothing.
  ASSERT_EQ(index(practice, 21), 8);
  EXPECT_TRUE(check.IsBingo(8, practice));
  ASSERT_EQ(index(practice, 44), 11);
  EXPECT_FALSE(check.IsBingo(11, practice));
  for (const int ball : {3, 67, 59}) EXPECT_FALSE(index(practice, ball)) << ball;

  // The game: Oscar needs 9, then takes 15 and 74 onto the squares that the script names.
  ASSERT_EQ(index(opponent, 9), 0);
  EXPECT_TRUE(check.IsBingo(0, opponent));
  EXPECT_EQ(index(opponent, 15), 1);
  EXPECT_EQ(index(opponent, 74), 21);
  for (const int ball : {9, 50, 38, 65, 27, 54, 61, 49, 5, 72}) EXPECT_FALSE(index(player, ball)) << ball;
  for (const int ball : {50, 38, 65, 27, 54, 61, 49, 5, 72}) EXPECT_FALSE(index(opponent, ball)) << ball;

  // The boost's three marks leave the middle row to 56, which completes it; without them it would not.
  ASSERT_EQ(index(player, 56), 17);
  EXPECT_FALSE(check.IsBingo(17, player));
  BingoMarks boosted = BingoCheck::MarksOf(player);
  const Ref<Node> game = canvas->Child("SecondExercise");
  for (const Ref<Node>& square : game->Child<BingoTutorialBoosts>("Boosts/PlayerBoostBar")->SquaresToMark) {
    EXPECT_TRUE(square->IsUnder(game->Child("PlayerBoard")));
    boosted[std::stoi(square->Name()) - 1] = true;
  }
  EXPECT_TRUE(check.IsBingo(17, boosted));
}

TEST_F(BingoTutorial, TheBoostButtonComesOnlyWhenTheBarFillsUp) {
  Enter();
  PlayFirstExercise();
  UntilUsable(SecondNext, 10);
  const Ref<BingoTutorialBoosts> bar = Find<BingoTutorialBoosts>("PlayerBoostBar");
  bar->ChangeBoostProgress(2);
  Wait(2.5);
  EXPECT_FALSE(bar->BoostButton->IsActive()) << "from empty to full at once";
  EXPECT_FALSE(bar->EmptyCheckbox());

  bar->ChangeBoostProgress(1);
  EXPECT_EQ(bar->EmptyCheckbox(), Find("PlayerBoostBar/Step2/Checkbox2"));
  bar->ChangeBoostProgress(2);
  Wait(1.9);
  EXPECT_FALSE(bar->BoostButton->IsActive());
  Wait(0.2);
  EXPECT_TRUE(bar->BoostButton->IsActive());
  EXPECT_TRUE(bar->Mark3->IsActive());

  // Before the lesson allows it, a press only explains.
  bar->ButtonClicked();
  Wait(0.8);
  EXPECT_TRUE(bar->Tooltip->IsActive());
  EXPECT_TRUE(bar->Mark1->IsActive());
  bar->ChangeBoostProgress(0);
  EXPECT_FALSE(bar->BoostButton->IsActive());
}

// The first step dims the table over the newcomer's first turn, and holds the clock here and on the server
// alike: a player who then never moves loses the turn as the time bank shows 0.
TEST_F(BingoTutorial, TheClockStandsWhileAHintCoversTheTableAndEndsTheTurnAtZero) {
  ReachBingoLobby();
  Preferences::SetInt("BICT", 1);
  EnterBingoRoom(*this);
  UntilShown("FirstStep");
  const Ref<PlayerTimer> timer = Find<PlayerTimer>("Player/Timer");
  Wait(100);
  EXPECT_FALSE(BingoTable()->IsRoundEnded());
  EXPECT_GE(timer->TimeLeft, timer->TurnTime - 1);
  EXPECT_FALSE(timer->IsCounting());
  for (int page = 0; page < 3; ++page) TapWhenUsable("op:BingoGameTutorial.FirstStepGotIt");
  UntilGone("FirstStep");
  EXPECT_TRUE(timer->IsCounting());

  Until([] { return BingoTable()->IsRoundEnded(); }, "the turn's end", 60 + 60 + 3);
  EXPECT_NEAR(timer->TimeBankRemainingTime(), 0, 1);
}

// The coach marks of the first game in the first room: each shows once, over a real table.
TEST_F(BingoTutorial, CoachesTheFirstGameOnly) {
  ReachBingoLobby();
  // Let the first game be a quick one with balls that mark nothing, so that every hint has its turn.
  server::Arrangement round = KnownBingoRound();
  round.bot = server::BotStyle::Losing;
  Services().Arrange(round);
  // As after the exercises, which the other tests play.
  Preferences::SetInt("BICT", 1);
  EnterBingoRoom(*this);
  UntilShown("FirstStep");
  Wait(1);
  Snap("bingo-coach-first-step");
  EXPECT_EQ(Find("FirstStep/CenterCards(Clone)")->WorldPosition(), Find("CenterCards")->WorldPosition());
  const size_t toggles = Network().RequestsTo("toggleSuggestions").size();
  for (int page = 0; page < 3; ++page) TapWhenUsable("op:BingoGameTutorial.FirstStepGotIt");
  UntilGone("FirstStep");
  EXPECT_EQ(Network().RequestsTo("toggleSuggestions").size(), toggles + 1);

  // The turn that the first step covered had no useful ball either; the hint waits for the next such turn.
  EXPECT_FALSE(IsShown("NoUsefulBallsHint"));
  UntilBingoTurn(*this);
  Tap(fmt::format("B{}", BingoTray().back()));
  UntilShown("NoUsefulBallsHint", 30);
  Wait(0.5);
  Snap("bingo-coach-no-useful-balls");
  Tap("op:BingoGameTutorial.NoUsefulBallsClose");
  UntilGone("NoUsefulBallsHint");
  UntilBingoTurn(*this);
  Tap(fmt::format("B{}", BingoTray().back()));
  UntilShown("BoostsTutorial", 30);
  Snap("bingo-coach-boost");
  TapWhenUsable("op:BingoBoosts.ButtonClicked");
  UntilGone("BingoGameTutorial", 10);
}

TEST_F(BingoTutorial, MaxTellsTheStoryOnceAndHandsBackTheBonuses) {
  StartInLobby(*this, {.tutorialsDone = false});
  TapWhenUsable("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  UntilUsable("op:BingoLobbyTutorial.Next");
  const int trayIndex = Find("BingoBonuses")->SiblingIndex();
  Snap("bingo-story-start");
  // Max sits on the floor of any window, and his bubble's tail points at his head, not at the map above him.
  InEachWindowShape([&](const WindowShape& shape) {
    const Rect max = Find("Max")->WorldRect();
    const double tail = Find("SpeechBubble/Tail")->WorldPosition().y;
    EXPECT_GT(tail, max.Centre().y) << shape.width;
    EXPECT_LT(tail, max.max.y - max.Size().y / 8) << shape.width;
  });
  for (int page = 1; page <= 5; ++page) Tap("op:BingoLobbyTutorial.Next");
  EXPECT_EQ(Find("BingoBonuses")->Parent()->Name(), "BingoLobbyTutorial(Clone)");
  Wait(1);
  Snap("bingo-story-bonuses");
  Tap("op:BingoLobbyTutorial.Next");
  EXPECT_EQ(Find("BingoBonuses")->Parent()->Name(), "Canvas");
  EXPECT_EQ(Find("BingoBonuses")->SiblingIndex(), trayIndex);
  Wait(1);
  Snap("bingo-story-paris");
  // Past the last page it ends as a skip does.
  Tap("op:BingoLobbyTutorial.Next");
  Wait(1);
  EXPECT_FALSE(Find("BingoLobbyTutorial(Clone)"));
  EXPECT_TRUE(Find("1000/PickCardLeft(Clone)"));
  EXPECT_EQ(Pref("BISLT").AsInt(), 1);

  Restart();
  SettleInLobby(*this);
  EXPECT_EQ(Scene(), "BingoLobby");
  EXPECT_FALSE(Find("BingoLobbyTutorial(Clone)"));
}

TEST_F(BingoTutorial, MaxSkippedWithTheBonusesOutPutsThemBack) {
  StartInLobby(*this, {.tutorialsDone = false});
  TapWhenUsable("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  UntilUsable("op:BingoLobbyTutorial.Next");
  const int trayIndex = Find("BingoBonuses")->SiblingIndex();
  for (int page = 1; page <= 5; ++page) Tap("op:BingoLobbyTutorial.Next");
  Tap("op:BingoLobbyTutorial.Skip");
  Wait(1);
  EXPECT_EQ(Find("BingoBonuses")->Parent()->Name(), "Canvas");
  EXPECT_EQ(Find("BingoBonuses")->SiblingIndex(), trayIndex);
  EXPECT_FALSE(Find("BingoLobbyTutorial(Clone)"));
  EXPECT_TRUE(IsUsable("op:BingoLobbyBonusesButton.Click"));
}

// On the page of the bonuses both the lifted tray and the story's own button open the daily popup, which
// shows above the story until it is closed.
TEST_F(BingoTutorial, MaxOpensTheDailyBonusOverTheStory) {
  constexpr auto Close = "op:DailyBonusPopup.ClosePopup";
  StartInLobby(*this, {.tutorialsDone = false});
  TapWhenUsable("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  UntilUsable("op:BingoLobbyTutorial.Next");
  EXPECT_FALSE(IsShown("op:BingoLobbyTutorial.OpenDailyBonusPopup"));
  for (int page = 1; page <= 5; ++page) Tap("op:BingoLobbyTutorial.Next");
  TapWhenUsable("op:BingoLobbyBonusesButton.Click");
  Wait(1);
  Snap("bingo-story-tray");
  Tap("op:BingoDailyBonusLobby.OpenDailyBonusPopup");
  UntilUsable(Close);
  Tap(Close);
  UntilGone("DailyBonus");

  TapWhenUsable("op:BingoLobbyTutorial.OpenDailyBonusPopup");
  UntilUsable(Close);
  Wait(1);
  Snap("bingo-story-daily");
  EXPECT_FALSE(IsUsable("op:BingoLobbyTutorial.Next"));
  // Max and his hand make way: else he stood half behind the popup, and the hand pointed past it at the tray.
  EXPECT_FALSE(IsShown("Max"));
  EXPECT_FALSE(IsShown("HandPointer"));
  Tap(Close);
  UntilGone("DailyBonus");
  EXPECT_TRUE(IsShown("Max"));

  // The story goes on where it was, and the tray goes back to its own layers.
  Tap("op:BingoLobbyTutorial.Next");
  EXPECT_TRUE(IsShown("ParisIcon"));
  EXPECT_EQ(Find("TrayRail")->SortingLayer(), "Top");
  Tap("op:BingoLobbyTutorial.Next");
  Wait(1);
  EXPECT_FALSE(Find("BingoLobbyTutorial(Clone)"));
}

// A newcomer's first ten minutes, from an empty data folder, by taps and drags alone.
TEST_F(BingoTutorial, ANewcomerLearnsBothGamesFromTheTutorialsAlone) {
  SignUp(*this);
  TapWhenUsable("op:FirstWeekDailybonus.Collect");

  // The lobby's tour: the hourly bonus, the daily gift, then the tutorial's tile.
  UntilShown("Step1");
  Wait(1);
  Tap("op:CollectablesSection.HourlyButtonPressed");
  UntilShown("Step2", 5);
  Wait(1);
  Tap("op:DailyBonusLobby.OpenDailyBonusPopup");
  TapWhenUsable("DailyCollectButton");
  TapWhenUsable("op:DailyBonusPopup.ClosePopup");
  UntilShown("Step3", 5);
  Wait(1);
  TapWhenUsable("RoomTutorial(Clone)");
  UntilScene("Tutorial");

  // The four missions, by the right moves.
  for (int page = 0; page < 3; ++page) {
    Wait(1.1);
    TapWhenUsable("op:Explanations1.ButtonClicked", 6);
  }
  for (int mission = 1; mission <= 3; ++mission) {
    UntilShown(fmt::format("text:MISSION #{}", mission), 20);
    const std::string blocker = fmt::format("Exercise{}/Bank/DontClick", mission);
    Until([&] { return Find(blocker) && !Find(blocker)->Get<Image>()->IsEnabled(); }, "the bank to open");
    Wait(1);
    const std::string exercise = fmt::format("Exercise{}/", mission);
    const int right = mission == 1 ? 4 : mission == 2 ? 3 : 2;
    Drag(fmt::format("{}Bank/BankCard{}", exercise, right), exercise + "PlayerBox/PlayerSlot");
    if (mission == 2) {
      TapWhenUsable("B_Club", 3);
      Tap("B_Done");
    }
  }
  UntilShown("text:FINAL MISSION", 20);
  TapWhenUsable("op:Explanations2.CloseIntro", 15);
  for (int page = 0; page < 3; ++page) {
    Wait(1.1);
    TapWhenUsable("op:Explanations2.ButtonClicked", 6);
  }
  TapWhenUsable("7D", 5);
  Drag("7D", "Hand3Container");
  UntilUsable("13H", 10);
  Drag("13H", "Hand2Container");
  UntilUsable("RobberC", 10);
  Drag("RobberC", "Hand1Container");
  Wait(1.5);
  Tap("11C");

  // The first card game, with its coach.
  TapWhenUsable("B_PlayGame", 20);
  UntilScene("Game", 20);
  PlayToEndPopup(*this);
  TapWhenUsable("B_Lobby");
  UntilScene("MainMenu", 20);
  SettleInLobby(*this);

  // The switch to Bingo, and Max's story.
  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  for (int page = 0; page < 7; ++page) TapWhenUsable("op:BingoLobbyTutorial.Next");
  SettleInLobby(*this);
  EXPECT_EQ(Pref("BISLT").AsInt(), 1);

  // Both exercises.
  OpenBingoRoom(*this, 1000);
  Tap("op:BingoRoomInfoPopup.PlayGame");
  UntilScene("BingoTutorial");
  PlayFirstExercise();
  PlaySecondExercise("B49");

  // The first Bingo game, with its coach marks, to its end.
  Tap("op:GameActions.PlayFromTransition");
  UntilScene("BingoGame", 20);
  UntilShown("FirstStep", 20);
  Wait(1);
  Snap("newcomer-bingo-coach");
  for (int page = 0; page < 3; ++page) TapWhenUsable("op:BingoGameTutorial.FirstStepGotIt");
  UntilGone("FirstStep");
  constexpr auto CloseHint = "op:BingoGameTutorial.NoUsefulBallsClose";
  PlayToEndPopup(*this, 3 * RoundPatience, [this] {
    if (!IsUsable(CloseHint)) return false;
    Tap(CloseHint);
    return true;
  });
  Snap("newcomer-bingo-ended");
  EXPECT_FALSE(IsShown("BingoGameTutorial"));
  EXPECT_TRUE(Services().FindAccount(PlayerStats::Id())->Section("tutorial").Has("bingoCompleted"));
}

}  // namespace
}  // namespace support
