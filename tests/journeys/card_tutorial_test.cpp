// The card tutorial: its four missions, a wrong move at each step, resuming, and the way to the first game.
#include "cards/table/card.h"
#include "cards/table/horizontal_scroll_snap.h"
#include "cards/tutorial/hand_pointer_helper.h"
#include "cards/tutorial/tutorial_drag_handler.h"
#include "cards/tutorial/tutorial_final_exercise.h"
#include "cards/tutorial/tutorial_scene_logic.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/ui/sprites_animator.h"
#include "drive/lobby_steps.h"
#include "rules/hand_score.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace core;
using rules::HandScore;
using rules::HandValues;

constexpr auto NextPage = "op:Explanations1.ButtonClicked";
constexpr auto NextFinalPage = "op:Explanations2.ButtonClicked";
constexpr auto WrongRemark = "text:A BETTER MOVE";
constexpr auto Picker = "WildoContainer";

CardFullValue ValueOf(const Ref<Node>& card) { return card->Get<cards::Card>()->FullValue(); }

// The best that the card makes of the hand; a Wildo is tried as every card.
HandScore BestWith(CardFullValue first, CardFullValue second, CardFullValue card, int* wildoValue = nullptr) {
  HandScore best;
  // A Wildo is scored as each value from 2 to the Ace in four suits. An ordinary card is the same
  // at each try, and its own value can end up in wildoValue, so a caller who scores several cards
  // must ask for the Wildo's again.
  for (int value = 2; value <= CardValue::Ace; ++value) {
    for (const Shape shape : {Shape::Club, Shape::Spade, Shape::Diamond, Shape::Heart}) {
      const CardFullValue tried = card.value == CardValue::Wildo ? CardFullValue{value, shape} : card;
      const HandScore score = rules::ScoreHand({first, second, tried});
      // Only a strictly better score replaces the best, so of equals the lowest value stays.
      if (score > best) {
        best = score;
        if (wildoValue) *wildoValue = tried.value;
      }
    }
  }
  return best;
}

// Three slots in a row make a hand: hand 0 is slots 0 to 2 and hand 2 is slots 6 to 8.
HandScore ScoreOf(const std::vector<CardFullValue>& cards, int hand) {
  return rules::ScoreHand({cards.at(hand * 3), cards.at(hand * 3 + 1), cards.at(hand * 3 + 2)});
}

class CardTutorial : public Journey {
 protected:
  // From sign-up through the lobby to the tutorial's scene.
  void EnterTutorial() {
    SignUp(*this);
    TapWhenUsable("op:FirstWeekDailybonus.Collect");
    TapWhenUsable("op:LobbyTutorial.Skip");
    SettleInLobby(*this);
    TapWhenUsable("RoomTutorial");
    UntilScene("Tutorial");
    Wait(1);
  }
  // The mission's bank takes touches once its cards have turned.
  void UntilMissionStarts(int mission) {
    // The title shows while the bank is still blocked. The blocker is looked up at each check and
    // may be missing, so it is tested before its image is read.
    UntilShown("text:MISSION #" + std::to_string(mission), 20);
    Until(
        [mission] { return MissionBlocker(mission) && !MissionBlocker(mission)->Get<Image>()->IsEnabled(); },
        "the bank to open");
    Wait(1);
  }
  // The hand shows the move once it is on its way to the slot, which it lights.
  static bool IsPointing() {
    // All three must hold: a visible hand, an active highlight, and a highlight that lies left of
    // x 2000; being active is not enough for it.
    const Ref<cards::HandPointerHelper> pointer = FindAny<cards::HandPointerHelper>();
    return pointer->HandPointerImage->Alpha() > 0.9 && pointer->HighlightContainer->IsActive() &&
           pointer->HighlightContainer->WorldPosition().x < 2000;
  }
  static Ref<Node> MissionBlocker(int mission) {
    return Find(fmt::format("Exercise{}/Bank/DontClick", mission));
  }
  // A wrong card is refused with the host's remark, and is back in the bank before long.
  void DragWrongly(const std::string& card, const std::string& place, const std::string& home) {
    // The node and its place are kept before the drag, as the path that found it no longer leads
    // to it while it lies elsewhere.
    const Ref<Node> dragged = Find(card);
    const Vec2 start = dragged->WorldPosition();
    Drag(card, place);
    UntilShown(WrongRemark, 2);
    Wait(0.5);
    Snap(fmt::format("tutorial-wrong-{}", ++wrongs_));
    // The card counts as home when its parent is the old one and no tween moves it; its position
    // can then be compared exactly.
    Until([&] { return dragged->Parent()->Name() == home && !IsTweening(dragged); }, "the card's return", 4);
    EXPECT_EQ(dragged->WorldPosition(), start) << card;
    UntilGone(WrongRemark, 4);
  }
  // The services that heard of the event, once each time.
  std::vector<std::string> Tracked(const std::string& name) {
    // Events are read from a file with one record a line. Repeats stay in the list, so an event
    // sent twice to a service is seen.
    std::vector<std::string> heard;
    for (const std::string& line : Split(Trim(ReadFile(DataFolder() / "events.jsonl").value_or("")), "\n")) {
      const Json event = Json::Parse(line);
      if (event.StringOr("name") == name) heard.push_back(event.StringOr("service"));
    }
    return heard;
  }
  int ServerStep() {
    // The server keeps a list of steps, and the last is the newest. At least one step must have
    // been reported before this is called.
    const Json steps = Services().FindAccount(PlayerStats::Id())->Section("tutorial")["scene"];
    return steps.Items().back()["value"].AsInt();
  }
  void ReachStepOnServer(int step) {
    // Replaces the list of steps by this one alone. The change is made at the server, so the tests
    // restart the client afterwards for it to take effect.
    Services().ChangeAccount(PlayerStats::Id(), [step](server::Account& account) {
      account.Section("tutorial").Set("scene", Json::Array({Json::Object({{"value", step}})}));
    });
  }
  // The final exercise from its intro to its ending popup, by the shortest way.
  void PlayFinalExercise() {
    // Each of the three moves waits until its card can be used, as the opponent plays in between.
    // The Robber needs a second choice, the 11C that it steals, before the round can end.
    UntilUsable("op:Explanations2.CloseIntro", 15);
    Tap("op:Explanations2.CloseIntro");
    for (const char* page : {"YOU NEED TO", "WE PICKED SOME", "THE CARDS YOUR"}) {
      UntilShown(std::string("text:") + page, 3);
      Wait(1.1);
      Tap(NextFinalPage);
    }
    UntilUsable("7D", 5);
    Drag("7D", "Hand3Container");
    UntilUsable("13H", 10);
    Drag("13H", "Hand2Container");
    UntilUsable("RobberC", 10);
    Drag("RobberC", "Hand1Container");
    Wait(1.5);
    Tap("11C");
    UntilShown("B_BackToLobby", 20);
    Wait(1);
  }
  // The mission's pages, each with its highlight.
  void ReadPages(const std::string& button, const std::vector<std::string>& pages,
                 const std::string& prefix) {
    for (size_t page = 0; page < pages.size(); ++page) {
      UntilShown("text:" + pages[page], 6);
      Wait(1.1);
      Snap(fmt::format("{}-page-{}", prefix, page + 1));
      Tap(button);
    }
  }

 private:
  int wrongs_ = 0;
};

TEST_F(CardTutorial, TeachesFourMissionsWithAWrongMoveAtEachAndPlaysTheFirstGame) {
  EnterTutorial();
  EXPECT_EQ(PlayerStats::Current().LobbyTutorialStep, PlayerStats::LobbyTutorialDone);
  ReadPages(NextPage, {"CARD HAND", "HAND RANKINGS", "THE CARD BANK"}, "mission-1");
  EXPECT_EQ(ServerStep(), 1);

  UntilMissionStarts(1);
  Until(IsPointing, "the hand to point", 3);
  Snap("mission-1");
  // Beside every hand: no verdict, and the card is back in a second.
  const Ref<Node> king = Find("Exercise1/Bank/BankCard1");
  const Vec2 home = king->WorldPosition();
  Drag(king, Find("RoundNumberTitle"));
  Wait(1.1);
  EXPECT_EQ(king->WorldPosition(), home);
  EXPECT_FALSE(IsShown(WrongRemark));
  EXPECT_EQ(Find<cards::TutorialSceneLogic>("Canvas")->WrongAnswersCount, 0);
  DragWrongly("Exercise1/Bank/BankCard5", "Exercise1/PlayerBox/PlayerSlot", "Bank");
  Drag("Exercise1/Bank/BankCard4", "Exercise1/PlayerBox/PlayerSlot");
  UntilShown("text:STRAIGHT FLUSH IS A VERY STRONG HAND", 8);
  EXPECT_THAT(Tracked("real_user"), testing::UnorderedElementsAre("attribution", "social"));
  Wait(0.6);
  Snap("mission-1-done");
  UntilShown("CardsBackAnimation", 4);
  Wait(0.5);
  Snap("mission-change");

  UntilMissionStarts(2);
  UntilShown("text:ANY CARD", 4);
  Wait(1);
  Snap("mission-2");
  EXPECT_EQ(ServerStep(), 2);
  DragWrongly("Exercise2/Bank/BankCard5", "Exercise2/PlayerBox/PlayerSlot", "Bank");
  // The picker opens on the 6; a 5 is undone, and a fresh Wildo waits in the bank.
  Drag("Exercise2/Bank/BankCard3", "Exercise2/PlayerBox/PlayerSlot");
  UntilShown(Picker, 2);
  Wait(1);
  // Pages begin at the 2, so page 4 is the 6. Lower then makes it a 5, which with the heart is the
  // wrong answer.
  EXPECT_EQ(Find<cards::HorizontalScrollSnap>("HorizontalScrollSnap")->CurrentPage(), 4);
  Snap("mission-2-picker");
  Tap("B_Lower");
  Tap("B_Heart");
  Tap("B_Done");
  UntilShown(WrongRemark, 2);
  // The wrong Wildo is replaced, not returned, so it is looked up by path at each check, and it
  // counts as ready once it has its full size.
  Until([] { return Find("Exercise2/Bank/BankCard3") && Find("Exercise2/Bank/BankCard3")->Scale().x == 1; },
        "a fresh Wildo", 4);
  EXPECT_FALSE(Find("Exercise2/PlayerBox/PlayerSlot")->FirstChild());
  UntilGone(WrongRemark, 4);
  // This time the picker stays on the 6 it opened on, and the suit alone is chosen, which gives
  // 6C.
  Drag("Exercise2/Bank/BankCard3", "Exercise2/PlayerBox/PlayerSlot");
  UntilUsable("B_Club", 2);
  Tap("B_Club");
  Tap("B_Done");
  UntilShown("text:GREAT JOB!", 8);
  EXPECT_EQ(Find("Exercise2/PlayerBox/PlayerSlot")->FirstChild()->Name(), "6C");

  UntilMissionStarts(3);
  // A harder mission leaves the player to think for a while before the hand comes.
  Wait(8);
  EXPECT_FALSE(IsPointing());
  Until(IsPointing, "the hand to point", 4);
  Snap("mission-3");
  DragWrongly("Exercise3/Bank/BankCard1", "Exercise3/PlayerBox/PlayerSlot", "Bank");
  Drag("Exercise3/Bank/BankCard2", "Exercise3/PlayerBox/PlayerSlot");
  UntilShown("text:STRAIGHT IS BETTER THAN A FLUSH", 8);
  EXPECT_EQ(ServerStep(), 3);

  UntilShown("text:FINAL MISSION", 15);
  Wait(1);
  Snap("mission-4-intro");
  EXPECT_EQ(ServerStep(), 4);
  ReadPages(NextFinalPage, {"YOU NEED TO", "WE PICKED SOME", "THE CARDS YOUR"}, "mission-4");

  UntilUsable("7D", 5);
  Wait(10.5);
  Snap("mission-4-move-1");
  // In the final exercise the cards lie in the bank's own slots, so home is the slot's name and
  // not the bank's.
  DragWrongly("9S", "Hand3Container", "Center0");
  Drag("7D", "Hand3Container");
  UntilUsable("13H", 10);
  // The step on the server rises with each move: 4 at the intro, 5 after the 7D and 6 after the
  // 13H. This is what a resumed tutorial goes by.
  EXPECT_EQ(ServerStep(), 5);
  // The opponent's seven cards fill history slots 0 to 6, so its answer to the first move is the
  // eighth, in slot 7.
  EXPECT_EQ(Find("3H")->Parent()->Name(), "HistorySlot7");
  DragWrongly("4S", "Hand2Container", "Center2");
  Drag("13H", "Hand2Container");
  UntilUsable("RobberC", 10);
  UntilShown("text:THEN STEAL THIS CARD", 3);
  Wait(1);
  Snap("mission-4-robber");
  EXPECT_EQ(ServerStep(), 6);
  DragWrongly("14C", "Hand1Container", "Center3");
  EXPECT_FALSE(IsShown("text:THEN STEAL THIS CARD")) << "the hint gives way to the remark";
  Drag("RobberC", "Hand1Container");
  Wait(1.5);
  EXPECT_TRUE(IsShown("StealHighlight")) << "the card that the hint names stands out";
  Snap("mission-4-steal");
  Tap("11C");
  EXPECT_FALSE(IsShown("StealHighlight"));
  UntilShown("B_PlayGame", 20);
  Wait(1);
  Snap("mission-4-ended");

  const server::Account account = *Services().FindAccount(PlayerStats::Id());
  EXPECT_TRUE(account.Section("tutorial").Has("completed"));
  EXPECT_EQ(PlayerStats::Current().SceneTutorialStep, PlayerStats::SceneTutorialDone);
  EXPECT_EQ(Find("Right1")->FirstChild()->Name(), "11C");
  Tap("B_PlayGame");
  UntilScene("Transition");
  EXPECT_EQ(Preferences::GetInt(PlayerPrefsNames::RoomNumber), 1);
  EXPECT_THAT(Tracked("af_tutorial_completion"), testing::ElementsAre("attribution"));
  EXPECT_THAT(Tracked("fb_mobile_tutorial_completion"), testing::ElementsAre("social"));
  UntilScene("Game", 10);
  EXPECT_THAT(Tracked("real_user"), testing::SizeIs(2)) << "once an installation";
}

// The cards fixed in the scene make the moves that the texts speak of, and the round's fixed result.
// The first page speaks of the hand, which alone is lit; the host stands on the floor under her balloon,
// whose button stands clear below it, and the mission's board keeps clear of the cards in her hand.
TEST_F(CardTutorial, TheFirstPageLightsTheHandAloneAndKeepsClearOfTheHost) {
  EnterTutorial();
  UntilShown("text:CARD HAND", 6);
  Wait(1.1);
  EXPECT_EQ(Find<Image>("Exercise1/Bank")->Alpha(), 0);
  EXPECT_EQ(Find("Exercise1/Bank/PlayerTurnIndicator")->Opacity(), 0);
  InEachWindowShape([](const WindowShape& shape) {
    const Rect host = Find("Host/Dealer")->WorldRect();
    const Rect bubble = Find("Baloon/SpeechBubble")->WorldRect();
    const Rect tail = Find("Baloon/SpeechBubble/Tail")->WorldRect();
    // World y grows upwards: her feet are within 10 of the canvas's lower edge, the tail's tip
    // hangs above her head by less than 80, and the button's top lies under the balloon's lower
    // edge.
    EXPECT_NEAR(host.min.y, CanvasRect().min.y, 10) << shape.width;
    EXPECT_TRUE(tail.min.x > host.min.x && tail.max.x < host.max.x) << shape.width;
    EXPECT_GT(tail.min.y, host.max.y) << shape.width << ": the tail points down at her";
    EXPECT_LT(tail.min.y, host.max.y + 80) << shape.width;
    EXPECT_LT(Find("Baloon/B_Next")->WorldRect().max.y, bubble.min.y) << shape.width;
    EXPECT_FALSE(Overlap(Find("Baloon/B_Next")->WorldRect(), Find("RoundNumberTitle")->WorldRect()))
        << shape.width;
  });
  Tap(NextPage);
  UntilShown("text:HAND RANKINGS", 6);
  Wait(1.1);
  Tap(NextPage);
  UntilShown("text:THE CARD BANK", 6);
  Wait(1.1);
  Tap(NextPage);
  UntilMissionStarts(1);
  EXPECT_EQ(Find("Exercise1/Bank/PlayerTurnIndicator")->Opacity(), 1) << "the bank is lit for the first pick";
  InEachWindowShape([](const WindowShape& shape) {
    EXPECT_FALSE(Overlap(Find("BoardPill")->WorldRect(), Find("Host/Dealer")->WorldRect())) << shape.width;
  });
}

TEST_F(CardTutorial, TheFixedCardsAgreeWithTheScripts) {
  EnterTutorial();
  // The scene's own cards are scored by the rules, without playing, to show that the card marked
  // right is the single best of its five and that the animation names the hand it makes.
  const struct {
    int mission;
    HandValues best;
  } missions[] = {{1, HandValues::StraightFlush}, {2, HandValues::Straight}, {3, HandValues::Straight}};
  for (const auto& [mission, best] : missions) {
    SCOPED_TRACE(mission);
    const std::string exercise = fmt::format("Exercise{}/", mission);
    const CardFullValue first = ValueOf(Find(exercise + "PlayerBox/PlayerCard1"));
    const CardFullValue second = ValueOf(Find(exercise + "PlayerBox/PlayerCard2"));
    std::vector<HandScore> scores;
    // Stays at -1 if no card is marked right, which stops the test before it is used as an index.
    // Bank cards count from 1 and scores from 0, so BankCard4 is score 3.
    int right = -1;
    int wildoValue = 0;
    bool isFlushOffered = false;
    for (int number = 1; number <= 5; ++number) {
      const Ref<Node> card = Find(fmt::format("{}Bank/BankCard{}", exercise, number));
      scores.push_back(BestWith(first, second, ValueOf(card), &wildoValue));
      isFlushOffered |= scores.back().value == HandValues::Flush;
      if (card->Get<cards::TutorialDragHandler>()->IsCorrectAnswer) right = number - 1;
    }
    ASSERT_GE(right, 0);
    EXPECT_EQ(scores[right].value, best);
    for (size_t other = 0; other < scores.size(); ++other) {
      if (static_cast<int>(other) != right) {
        // Strictly less, so no second card of the bank is as good as the right one.
        EXPECT_LT(scores[other], scores[right]) << "bank card " << other + 1;
      }
    }
    EXPECT_EQ(Find(exercise + "PlayerBox")->Child<SpritesAnimator>("HandAnimation")->FileName,
              rules::HandValueName(best));
    if (mission == 2) {
      EXPECT_EQ(ValueOf(Find("Exercise2/Bank/BankCard3")).value, CardValue::Wildo);
      // The value is asked for again because the cards scored after the Wildo may have written
      // theirs over it. The 6 is also the value that the picker opens on.
      BestWith(first, second, ValueOf(Find("Exercise2/Bank/BankCard3")), &wildoValue);
      EXPECT_EQ(wildoValue, 6);
    }
    if (mission == 3) {
      // The mission's text puts a straight above a flush, so a flush must be on offer and lose.
      EXPECT_TRUE(isFlushOffered);
    }
  }

  // The player's hands once the hinted jack of clubs is stolen; the bot's last card takes its place.
  std::vector<CardFullValue> player(9), bot(9);
  for (int slot = 0; slot < 9; ++slot) {
    // Slots still empty in the scene keep a default card until the moves below fill them. The
    // opponent's cards go by actualPosition, since the history shows them in an order of its own.
    if (const Ref<Node> card = Find(fmt::format("Right{}", slot))->FirstChild()) player[slot] = ValueOf(card);
    if (slot < 7) {
      const Ref<cards::Card> card =
          Find(fmt::format("HistorySlot{}", slot))->FirstChild()->Get<cards::Card>();
      bot.at(card->actualPosition) = card->FullValue();
    }
  }
  const Ref<cards::Card> stolen = Find("11C")->Get<cards::Card>();
  // The three moves go to slots 1, 5 and 8, one in each hand: the stolen jack in hand 0, the 13H
  // in hand 1 and the 7D in hand 2.
  player[1] = stolen->FullValue();
  player[5] = ValueOf(Find("Deck/13H"));
  player[8] = ValueOf(Find("7D"));
  for (const auto& [name, place] : {std::pair{"3H", 8}, std::pair{"6S", 2}}) bot[place] = ValueOf(Find(name));
  // Seven cards and two answers make nine; the theft takes one of them, and this card goes to its
  // place.
  bot[stolen->actualPosition] = ValueOf(Find("8S"));

  const GameEndedEvent result = cards::TutorialFinalExercise::FixedResult("me");
  for (int hand = 0; hand < 3; ++hand) {
    SCOPED_TRACE(hand);
    EXPECT_EQ(ScoreOf(player, hand).value, result.p1Hands[hand].value);
    EXPECT_EQ(ScoreOf(bot, hand).value, result.p2Hands[hand].value);
    EXPECT_EQ(rules::CompareHands(ScoreOf(player, hand), ScoreOf(bot, hand)), result.handResults[hand]);
  }
}

TEST_F(CardTutorial, EndsInTheLobbyWithTheBonusAndWithoutItsTile) {
  EnterTutorial();
  // With step 4 on the server the tutorial resumes at the final exercise, which spares the test
  // the first three missions.
  ReachStepOnServer(4);
  Restart();
  SettleInLobby(*this);
  // Read after the lobby has settled, so that the 5000 measured below is the tutorial's bonus
  // alone.
  const int64_t before = Services().FindAccount(PlayerStats::Id())->balance;
  TapWhenUsable("RoomTutorial");
  UntilScene("Tutorial");
  PlayFinalExercise();
  Tap("B_BackToLobby");
  UntilScene("MainMenu", 10);
  SettleInLobby(*this);
  EXPECT_EQ(Services().FindAccount(PlayerStats::Id())->balance, before + 5000);
  EXPECT_EQ(PlayerStats::Current().Balance, before + 5000);
  EXPECT_FALSE(Find("RoomTutorial"));
}

// The round and its ending do not wait for the report; the player keeps step 7 and begins at the round next
// time. A 500 with an empty body reaches the scene with neither status nor text, and fails it all the same.
class CardTutorialFailedFinish : public CardTutorial, public testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(, CardTutorialFailedFinish, testing::Values("down for a moment", ""),
                         [](const auto& body) { return *body.param ? "WithABody" : "WithAnEmptyBody"; });

TEST_P(CardTutorialFailedFinish, LeavesTheRoundToPlayAgain) {
  EnterTutorial();
  ReachStepOnServer(4);
  Restart();
  SettleInLobby(*this);
  TapWhenUsable("RoomTutorial");
  UntilScene("Tutorial");
  // The failures are scripted after the scene has opened and before the round, and they run out
  // after four answers, so later reports would get through.
  Network().Script("tutorial/sceneFinished", server::Fault::Answer(500, GetParam()), 4);
  AllowError("tutorial/sceneFinished");
  ExpectError("CollectBonusCallback returned unexpected values");
  PlayFinalExercise();
  // The client has moved on to step 7, yet the server has no record of completion.
  EXPECT_EQ(PlayerStats::Current().SceneTutorialStep, 7);
  EXPECT_FALSE(Services().FindAccount(PlayerStats::Id())->Section("tutorial").Has("completed"));

  Tap("B_BackToLobby");
  UntilScene("MainMenu", 10);
  SettleInLobby(*this);
  TapWhenUsable("RoomTutorial");
  UntilScene("Tutorial");
  UntilShown("text:FINAL MISSION", 5);
}

class CardTutorialResume : public CardTutorial, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(, CardTutorialResume, testing::Values(2, 3, 4, 6),
                         [](const auto& step) { return "AtStep" + std::to_string(step.param); });

TEST_P(CardTutorialResume, StartsAtTheLastMissionReported) {
  EnterTutorial();
  ReachStepOnServer(GetParam());
  Restart();
  SettleInLobby(*this);
  TapWhenUsable("RoomTutorial");
  UntilScene("Tutorial");
  // Missions end at 4, and the steps beyond it are moves of the final exercise: step 6 gives
  // min(6, 4) = 4, so the exercise begins again from its intro.
  const int mission = std::min(GetParam(), 4);
  UntilShown("text:MISSION #" + std::to_string(mission), 5);
  for (int earlier = 1; earlier < mission; ++earlier) EXPECT_FALSE(Find(fmt::format("Exercise{}", earlier)));
  if (mission < 4) {
    UntilMissionStarts(mission);
  } else {
    UntilShown("text:FINAL MISSION", 3);
    EXPECT_EQ(PlayerStats::Current().SceneTutorialStep, 4);
  }
  // Resuming reports the mission but must not lower the server's step: 6 stays 6 although the
  // client itself is back at 4.
  EXPECT_EQ(ServerStep(), GetParam() > 4 ? GetParam() : mission);
}

}  // namespace
}  // namespace support
