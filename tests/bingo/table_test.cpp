// The Bingo table on a known deal: tray, input, arrows, boost bar, hints, and records that make no sense.
#include "bingo/table/ball.h"
#include "bingo/table/bingo_boosts.h"
#include "cards/table/player_timer.h"
#include "core/events/game_events_manager.h"
#include "core/events/game_steps_manager.h"
#include "core/session/player_stats.h"
#include "core/session/room_keys.h"
#include "drive/play.h"
#include "platform/ui/input.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/bingo_seat.h"

namespace support {
namespace {

using namespace bingo;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// A letter covers fifteen numbers, so 15 is still "B" and 16 is already "I". The last two cases
// lie outside 1 to 75: 76 runs on to "S", and -20 is held at "B".
TEST(BallLetter, ChangesAfterEveryFifteenth) {
  const std::pair<int, std::string> cases[] = {{1, "B"},  {15, "B"}, {16, "I"}, {45, "N"},
                                               {46, "G"}, {75, "O"}, {76, "S"}, {-20, "B"}};
  for (const auto& [number, letter] : cases) EXPECT_EQ(BallLetter(number), letter) << number;
}

// Squares count from 0, row by row, so a row steps by 1, a column by 5 and the diagonals by 6 and
// 4. The line must run through the square asked about: a full first row gives nothing for square
// 5, and 6, 12, 18 and 24 would need square 0, not 1.
TEST(BingoCheck, NeedsTheFourOtherSquaresOfOneLine) {
  const struct {
    std::vector<int> marked;
    int square;
    bool isBingo;
  } cases[] = {{{0, 1, 2, 3}, 4, true},    {{0, 5, 15, 20}, 10, true}, {{4, 8, 12, 16}, 20, true},
               {{0, 6, 18, 24}, 12, true}, {{0, 1, 2, 5}, 4, false},   {{0, 1, 2, 3, 4}, 5, false},
               {{6, 12, 18, 24}, 1, false}};
  for (const auto& [marked, square, isBingo] : cases) {
    BingoMarks marks{};
    for (const int index : marked) marks[index] = true;
    EXPECT_EQ(BingoCheck().IsBingo(square, marks), isBingo) << square;
  }
}

class BingoTableTest : public Journey {
 protected:
  BingoTableTest() { StartInLobby(*this); }

  // The round must be arranged before the table opens, because opening it starts the match. The
  // method returns only once a bingo turn has come, so tests can act at once.
  void SitDown(const server::Arrangement& round) {
    Services().Arrange(round);
    OpenBingoTable(*this);
    UntilBingoTurn(*this);
  }

  // As if the server had sent it.
  static void Receive(GameEvent record) {
    // The record goes straight into the table's own list, and the event then makes the table read
    // it. The push has to come first, or that poll would find nothing new.
    BingoTable()->gameEventsManager->EvenetsList().push_back(std::move(record));
    EventManager::TriggerEvent(eventNames::LongPollFinished);
  }

  // The ball is read from the tray when the record is built, not when it is played. A record built
  // ahead of an earlier, unplayed one therefore needs its ball set by hand.
  static BingoMoveEvent OpponentTakes(int slot, int drawn, int drawnSecond) {
    return {.user = "opponent",
            .ball = BingoTray().at(slot),
            .from = slot,
            .drawnBall = drawn,
            .drawnBallSecondary = drawnSecond,
            .turn = PlayerStats::Id()};
  }

  static BingoBoostEvent OwnBoost(std::string type, std::vector<int> squares) {
    return {.user = PlayerStats::Id(), .boostType = std::move(type), .squares = std::move(squares)};
  }

  // The index counts from 0, while the scene paths count from 1: OwnSquare(1) is
  // "PlayerSquares/2".
  static Ref<BingoSquare> OwnSquare(int index) { return BingoTable()->PlayerSquares.at(index); }
  // Gives "<" for the opponent's card on the left, ">" for the player's on the right, "<>" for
  // both and an empty string for neither.
  std::string ArrowsOf(const std::string& ball) {
    return std::string(IsShown(ball + "/LeftArrow/LeftAnimator/1") ? "<" : "") +
           (IsShown(ball + "/RightArrow/RightAnimator/1") ? ">" : "");
  }
  // The hand is judged by its alpha, so a hand that has faded out counts as hidden although its
  // image still exists.
  static bool IsHandShown() { return Find<Image>("HandImage")->Alpha() > 0; }
  // The count runs over the whole test, so a later check compares with the total and not with the
  // last step.
  size_t MovesSent() { return Network().RequestsTo("gameAction").size(); }

  void LeaveByTheMenu() {
    TapWhenUsable("MenuButton");
    TapWhenUsable("op:GameMenu.ShowQuitPopup");
    TapWhenUsable("ExitButton");
    Until([&] { return Scene() != "BingoGame"; }, "the lobby");
  }
};

TEST_F(BingoTableTest, DealsTheSecondPlayerTheSecondCardWithItsMarkers) {
  server::Arrangement round = KnownBingoRound();
  round.isPlayerP1 = false;
  // One coin lies on each card, which makes the two chips counted below. Index 3 shows up as
  // square 4, 20 as 21 and 7 as 8.
  round.playerCard->coins[3] = round.playerCard->chests[20] = round.opponentCard->coins[7] = true;
  SitDown(round);

  ExpectBingoTableAsOnServer(*this);
  EXPECT_THAT(ShownMatches("Chip"), SizeIs(2));
  EXPECT_THAT(ShownMatches("Thing"), IsEmpty());
  for (const char* marker : {"PlayerSquares/4/Chip", "PlayerSquares/21/Chest", "OpponentSquares/8/Chip"}) {
    EXPECT_TRUE(IsShown(marker)) << marker;
  }
}

TEST_F(BingoTableTest, TheOldestOtherBallLeavesAndTheRestCloseUp) {
  SitDown(KnownBingoRound({11, 12, 13, 14, 15}));
  // Slot 2 gives up 13, and 11, the oldest of the rest, leaves with it. 12, 14 and 15 move up and
  // the drawn 26 and 27 fill the end.
  Receive(OpponentTakes(2, 26, 27));
  Wait(3);
  EXPECT_THAT(BingoTray(), ElementsAre(12, 14, 15, 26, 27));

  // Two records of one poll are played one after the other.
  BingoMoveEvent second = OpponentTakes(4, 41, 42);
  // The tray still reads 12, 14, 15, 26, 27 here. The first record turns it into 15, 26, 27, 28,
  // 29, so slot 4 will hold 29 by the time this one is played.
  second.ball = 29;
  Receive(OpponentTakes(0, 28, 29));
  Receive(second);
  Wait(6);
  EXPECT_THAT(BingoTray(), ElementsAre(26, 27, 28, 41, 42));
  // A zero local position means that the ball has come to rest in its slot and was not left
  // halfway by the second move.
  for (int slot = 0; slot < 5; ++slot)
    EXPECT_EQ(BingoTable()->BallInSlot(slot)->GetNode()->Position(), Vec2());
}

TEST_F(BingoTableTest, OnlyADropOnTheCardOrTheBarTakesTheBall) {
  SitDown(KnownBingoRound({1, 2, 3, 11, 12}));
  Drag("B1", "OpponentSquares");
  Wait(0.2);
  EXPECT_EQ(MovesSent(), 0u);
  EXPECT_THAT(BingoTray(), ElementsAre(1, 2, 3, 11, 12));

  // A second finger stays down, away from the card, during the whole drag, so even a drop on the
  // right card must not send a move.
  Input::Press({-800, 0}, 1);
  Drag("B3", "PlayerSquares");
  Input::Release({-800, 0}, 1);
  Step();
  EXPECT_EQ(MovesSent(), 0u) << "two fingers";

  // Its number decides where it lands, not the place of the drop.
  Drag("B2", "PlayerBoostBar");
  Wait(3);
  EXPECT_TRUE(OwnSquare(1)->Mark->IsActive());
  ExpectBingoTableAsOnServer(*this);

  // B2 has been played, so B3 may not be taken now: a tap brings up a text bubble, and a drag onto
  // the card leaves the count at one move.
  Tap("B3");
  Wait(1);
  EXPECT_TRUE(IsShown("TextBubbleText"));
  Drag("B3", "PlayerSquares");
  EXPECT_EQ(MovesSent(), 1u);
}

TEST_F(BingoTableTest, ABallThatIsSlidingBackCanStillBeTaken) {
  SitDown(KnownBingoRound({1, 2, 3, 11, 12}));
  Drag("B3", "OpponentSquares");
  // The wait is short enough to catch the ball on its way back to the tray. The tap must turn it
  // round towards square 2, where its number is, and the move must reach the server as usual.
  Wait(0.3);
  Tap("B3");
  Wait(0.95);
  EXPECT_LT((Find("B3")->WorldPosition() - OwnSquare(2)->GetNode()->WorldPosition()).Length(), 30);
  Wait(2);
  ExpectBingoTableAsOnServer(*this);
}

TEST_F(BingoTableTest, ArrowsPointToTheCardsThatABallHelps) {
  server::Arrangement round = KnownBingoRound({5, 6, 16, 11, 33});
  // With 16 on both cards, its ball has to show both arrows. 5 is only on the player's card and 6
  // only on the opponent's.
  round.opponentCard->numbers[24] = 16;
  SitDown(round);
  EXPECT_EQ(ArrowsOf("B5"), ">");
  EXPECT_EQ(ArrowsOf("B6"), "<");
  EXPECT_EQ(ArrowsOf("B16"), "<>");
  EXPECT_EQ(ArrowsOf("B11"), "");
  EXPECT_EQ(ArrowsOf("B33"), "") << "the free square";
  EXPECT_TRUE(IsShown("PlayerSquares/5/Highlight"));
  Snap("bingo-arrows");

  // Square 5 holds the player's 16, so marking it leaves that ball useful to the opponent alone.
  // The first row has just two marks, so B5 is not yet a bingo.
  Receive(OwnBoost("marks", {0, 1, 5}));
  EXPECT_EQ(ArrowsOf("B16"), "<");
  EXPECT_FALSE(Find<Ball>("B5")->IsBingoRight);
  // Squares 0 to 3 are now marked and 5 belongs on square 4, so its ball completes the row and its
  // arrow changes colour.
  Receive(OwnBoost("marks", {2, 3}));
  EXPECT_EQ(Find<Image>("B5/RightArrow/RightAnimator/1")->GetColor(), Color(0, 0.894, 1));
}

TEST_F(BingoTableTest, WithNoUsefulBallAllArrowsPointToTheSideOnTurn) {
  int announcements = 0;
  // Listening starts before the player sits down, because the announcement comes while the table
  // is being set up.
  EventManager::StartListening(eventNames::BingoNoUsefulBalls, {RunOwner(), [&] { ++announcements; }});
  SitDown(KnownBingoRound());
  EXPECT_EQ(announcements, 1);
  EXPECT_EQ(ArrowsOf("B13"), ">");
  // A white arrow marks no bingo, so taking its ball ends the turn as any take does.
  EXPECT_FALSE(Find<Ball>("B13")->IsBingoRight);
  // Taking a ball hands the turn over, and since there is still no useful ball, the arrows must
  // swing round to the opponent's side.
  Tap("B11");
  Wait(3);
  EXPECT_EQ(ArrowsOf("B13"), "<");
  EXPECT_FALSE(Find<Ball>("B13")->IsBingoLeft);

  // No winning ball lies in the tray, so this boost of the opponent's has to be shown. The next
  // test has the opposite case.
  Receive(BingoBoostEvent{.user = "opponent", .boostType = "chips", .squares = {0}});
  Wait(2.5);
  EXPECT_TRUE(IsShown("OpponentSquares/1/Chip"));
}

// A bot would look foolish spending a boost with its winning ball in the tray.
TEST_F(BingoTableTest, ABotsBoostStaysUnseenOnlyWhileItsBingoLiesInTheTray) {
  SitDown(KnownBingoRound({10}));
  // These marks are still shown, as there is no bingo before them. They leave square 4 open in the
  // opponent's first row, and 10 belongs there, so the next boost stays unseen.
  Receive(BingoBoostEvent{.user = "opponent", .boostType = "marks", .squares = {0, 1, 2, 3}});
  EXPECT_TRUE(Find<Ball>("B10")->IsBingoLeft);
  Receive(BingoBoostEvent{.user = "opponent", .boostType = "chips", .squares = {5}});
  Wait(2.5);
  EXPECT_FALSE(IsShown("OpponentSquares/6/Chip"));
}

TEST_F(BingoTableTest, ProgressReportedWhileMarksTakeOffStands) {
  SitDown(KnownBingoRound());
  const Ref<BingoBoosts> bar = BingoTable()->PlayerBoosts;
  // The two reports come without a pause. The boost button must wait for the progress to play out,
  // so it is still missing after 1.9 seconds and there by 2.4, with one star for each of its three
  // marks.
  bar->ChangeBoostProgress({1});
  bar->ChangeBoostProgress({2, "marks", 3});
  Wait(1.9);
  EXPECT_FALSE(IsShown("PlayerBoostBar/BoostButton"));
  Wait(0.5);
  EXPECT_THAT(ShownMatches("Star"), SizeIs(3));

  // The boost arrives as a record and not through a tap on the button, so the flag is raised by
  // hand. Playing the boost has to lower it again, as the last line checks.
  bar->IsBoostCallMade = true;
  Receive(OwnBoost("marks", {0, 1, 2}));
  Wait(0.2);
  // This report comes 0.2 seconds into the boost, while the marks are on their way. Clearing the
  // bar for the used boost must not wipe the new first step.
  bar->ChangeBoostProgress({1});
  Wait(1);
  EXPECT_TRUE(IsShown("PlayerBoostBar/Step1/Checkbox1"));
  bar->ChangeBoostProgress({2, "chips", 2});
  Wait(2.5);
  EXPECT_TRUE(IsShown("PlayerBoostBar/BoostButton/Chip"));
  EXPECT_FALSE(bar->IsBoostCallMade);
}

TEST_F(BingoTableTest, WhatFallsOnASquareThatWasMarkedMeanwhileShowsNothing) {
  server::Arrangement round = KnownBingoRound({1, 11, 12, 13, 14});
  // Ball 1 belongs on square 0, so taking it collects this chip while another is still falling
  // towards the same square.
  round.playerCard->coins[0] = true;
  SitDown(round);
  // The first square's chip marker is collected, and so gone, before the second chip has landed.
  Receive(OwnBoost("chips", {0, 2}));
  Receive(OwnBoost("chests", {1}));
  Receive(OwnBoost("marks", {1}));
  Tap("B1");
  Wait(5);
  // Squares 0 and 1 were marked before their chip and chest came down, so nothing may appear
  // there. Square 2 stayed open and keeps its chip.
  EXPECT_FALSE(OwnSquare(0)->Chip);
  EXPECT_FALSE(IsShown("PlayerSquares/2/Chest"));
  EXPECT_TRUE(IsShown("PlayerSquares/3/Chip"));
  EXPECT_THAT(ShownMatches("Thing"), IsEmpty());
}

TEST_F(BingoTableTest, HintsComeAfterADelayAndAgain) {
  // Of these balls only 3 is useful to the player, so the hint has to point at square 3.
  SitDown(KnownBingoRound({11, 12, 3, 13, 14}));
  Wait(1.8);
  EXPECT_FALSE(IsHandShown());
  Wait(2.9);
  EXPECT_TRUE(IsHandShown());
  EXPECT_TRUE(IsShown("PlayerSquares/3/HintFrame"));
  Snap("bingo-hint");
  // The hint goes away by itself and comes back: hidden about 10.7 seconds after sitting down,
  // shown again a second later.
  Wait(6);
  EXPECT_FALSE(IsHandShown());
  Wait(1);
  EXPECT_TRUE(IsHandShown());

  // The mark switches suggestions off, which is both stored on the device and sent to the server.
  // From then on a bubble comes in place of the hand, until a second tap switches them on again.
  Tap("SuggestionMark");
  EXPECT_EQ(Pref("ISO"), Json(0));
  UntilShown("HintBubble", 11);
  EXPECT_THAT(Network().RequestsTo("toggleSuggestions"), SizeIs(1));
  Tap("SuggestionMark");
  Until(IsHandShown, "the hand", 0.5);
  Tap("B3");
  Wait(0.1);
  EXPECT_FALSE(IsHandShown());
}

TEST_F(BingoTableTest, TheFirstTutorialGameHasLongTurnsAndCountsAsPlayed) {
  // The account on the server and the count on the device must both say that room 1000 was never
  // played, or the tutorial would not be offered.
  Services().ChangeAccount(PlayerStats::Id(), [](server::Account& account) { account.rooms.erase(1000); });
  Preferences::SetInt(RoomKeys::GamesPlayedKeyBuilder(1000), 0);
  OpenBingoTable(*this);
  // The number of slots is tested first, so that slot 4 is not asked for before the slots exist.
  Until([] { return BingoTable()->CenterSlots.size() == 5 && BingoTable()->BallInSlot(4); }, "the deal");
  EXPECT_THAT(Network().RequestsTo("startBingoTutorial"), SizeIs(1));
  EXPECT_THAT(Network().RequestsTo("matcherMatch"), IsEmpty());
  EXPECT_EQ(BingoTable()->playerTimer->TurnTime, 60);
  EXPECT_EQ(Pref("Room1000_GamesPlayed"), Json(1));
  EXPECT_EQ(Pref("BGP"), Json(1));
}

TEST_F(BingoTableTest, GoesOnAfterRecordsThatItCannotShow) {
  SitDown(KnownBingoRound({11, 12, 13, 14, 15}));
  // The errors are announced before the records arrive, one for each index that is out of range.
  // The Fireball, which is no bingo record, must pass without an error.
  for (const char* what : {"move's slot", "suggested slot", "boost's square", "bonus square"}) {
    ExpectError(fmt::format("Bingo {} is out of range", what));
  }
  Receive(Fireball{});
  Receive(BingoMoveEvent{.user = "opponent", .from = 5});
  Receive(BingoSuggestionModel{.from = -1});
  // Only 25 lies off the card, whose squares run from 0 to 24. The others in the same boost must
  // still be marked, which square 5 proves below.
  Receive(OwnBoost("marks", {25, 0, 1, 2, 5}));
  // There is no square 99 to show this bonus on, yet it still has to count among those collected.
  Receive(BingoSquareBonusModel{.user = PlayerStats::Id(), .bonusType = "chip", .square = 99});
  Receive(OpponentTakes(0, 80, 26));
  Wait(4);
  EXPECT_THAT(BingoTable()->CollectedBonuses, SizeIs(1));
  EXPECT_TRUE(OwnSquare(5)->Mark->IsActive());
  EXPECT_FALSE(IsShown("B80"));
  EXPECT_TRUE(CanTakeBall(*this));

  // The ball that is not shown keeps its place in the order.
  Receive(OpponentTakes(0, 27, 28));
  Wait(3);
  // The earlier move left 13, 14, 15, 80, 26. Now 13 is taken and 14 leaves as the oldest, so 80
  // moves up like any other ball although nobody sees it.
  EXPECT_THAT(BingoTray(), ElementsAre(15, 80, 26, 27, 28));
  LeaveByTheMenu();
}

TEST_F(BingoTableTest, RefusesAStartWithShortListsAndStillLetsThePlayerLeave) {
  ExpectError("lists of the wrong length");
  Services().Arrange(KnownBingoRound());
  OpenBingoTable(*this);
  // This has to be a reference: the record is changed inside the table's own list, before the
  // table plays it.
  std::deque<GameEvent>& waiting = BingoTable()->gameEventsManager->EvenetsList();
  const auto isStart = [](const GameEvent& event) {
    return std::holds_alternative<BingoGameStartedEvent>(event);
  };
  Until([&] { return std::ranges::any_of(waiting, isStart); }, "the start record");
  // Until has made sure that a start record is there, so the search cannot come back empty. Seven
  // coins cannot cover 25 squares, so the whole start must be refused.
  std::get<BingoGameStartedEvent>(*std::ranges::find_if(waiting, isStart)).coins2.resize(7);

  Wait(10);
  // Five zeros mean that no ball was dealt, not even a part of the round.
  EXPECT_THAT(BingoTray(), ElementsAre(0, 0, 0, 0, 0));
  LeaveByTheMenu();
}

}  // namespace
}  // namespace support
