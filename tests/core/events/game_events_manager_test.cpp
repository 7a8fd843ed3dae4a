/*
 * Checks the link between the table and the game server, from the match request to the stream of
 * game events. Match asks for an opponent and polls the matcher, whose reply leads to a join and
 * then to the event stream; Stream gets there directly through the tutorial. Stream items have
 * rising offsets, and each poll names the last one handled. Replies must be scripted before the
 * call that sends the request, and Pass lets the answers arrive.
 */
#include "core/events/game_events_manager.h"

#include "core/events/game_steps_manager.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "support/bare_core.h"

namespace core {
namespace {

using server::Fault;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr auto Nothing = R"({"status":"poll"})";
constexpr auto Requested = R"({"matchRequest":{"id":"r1"}})";
// Two games in one reply: the last one is the one to join.
constexpr auto Matched = R"({"events":[{"event":{"game":"old"}},{"event":{"game":"g1"}}]})";
// The members stand without their braces, because they go both into the join reply and into the
// payload of a stream item.
constexpr auto Totals =
    R"("room":3,"xp":10,"level":0,"chips":500,"levelUpBonus":0,"ringBonus":0,"ringNumber":0,"vipPoints":0,"currentLevelXp":0,"nextLevelXp":100,"levelUpMilestone":0,"isAdvancedTier":false,"isIncreasedHourlyBonus":false)";
const std::string Joined = fmt::format(
    R"({{{},"gameId":"g1","promotion":{{"productId":4,"name":"Double","type":"xp","multiplier":2}}}})",
    Totals);

// A stream item whose record carries its offset.
std::string Item(int offset) {
  // The ball repeats the offset, so the balls a test collects show which items came through.
  return fmt::format(R"({{"offset":{0},"event":{{"type":"bingosuggestion","ball":{0}}}}})", offset);
}

std::string Events(const std::vector<std::string>& items) {
  return R"({"events":[)" + Join(items, ",") + "]}";
}

// A turn timer that does not run: the test sets what it reports.
struct FakeTimer : TurnTimer {
  bool IsCounting() const override { return isCounting; }
  double SecondsLeft() const override { return secondsLeft; }
  bool isCounting = false;
  double secondsLeft = 0;
};

class TableLink : public support::BareCoreTest {
 protected:
  TableLink() {
    SignIn();
    persistent->Add<GameStepsManager>();
    table = Find("Canvas")->Add<GameEventsManager>();
    for (const auto* name : {eventNames::Restart, eventNames::GameJoined, eventNames::LongPollFinished})
      Count(name);
  }

  void Match() {
    // The poll is asked for at once, before the match request has its answer and its id.
    table->MakeMatchEvent(3, 1);
    table->MatchQueryEvent();
  }

  void Stream(const std::vector<std::string>& replies) {
    // The tutorial's reply has the form of a join, so the stream starts without the matcher.
    Replies("startTutorial", {Joined});
    Replies("gameEvent", replies);
    table->StartTutorial(1);
    Pass(1);
  }

  std::vector<int> Balls() {
    std::vector<int> balls;
    // Taking the events also empties the queue. A move among them fails the test, since only
    // suggestions are scripted.
    while (const auto event = table->TakeNextEvent()) {
      Dispatch(
          *event, [](const MoveEvent&) { FAIL(); },
          [&](const BingoSuggestionModel& hint) { balls.push_back(hint.ball); });
    }
    return balls;
  }

  std::string LastPoll() const { return network->RequestsTo("gameEvent").back().url; }

  Ref<GameEventsManager> table;
};

TEST_F(TableLink, FollowsAMatchToItsStream) {
  Preferences::SetInt(PlayerPrefsNames::RoundNumber, 1);
  Replies("matcherMatch", {Requested});
  // Neither a reply without a match nor an unreadable one ends the polling; the third reply brings
  // the match.
  Replies("matcherEvent", {Nothing, "garbage", Matched});
  Replies("gameJoin", {Joined});
  Replies("gameEvent", {});
  Match();
  Pass(1);

  EXPECT_THAT(*network->RequestsTo("gameJoin").at(0).body, HasSubstr(R"("game":"g1")"));
  // No item has been handled yet, so the stream starts from 0.
  EXPECT_THAT(LastPoll(), EndsWith("&game=g1&offset=0"));
  EXPECT_EQ(GameStepsManager::Shared().GameStatus, GameStatusEnum::Joined);
  EXPECT_EQ(TableState::Current().GamePromotion.value().Multiplier, 2);
  EXPECT_EQ(PlayerStats::Current().Balance, 500);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(TableLink, AMatcherReplyForTheGameAlreadyJoinedJoinsNothing) {
  Replies("matcherMatch", {Requested});
  Replies("matcherEvent", {Matched, Matched});
  Replies("gameJoin", {Joined});
  Replies("gameEvent", {});
  Match();
  Pass(1);
  // The second poll brings the same game again. It is sent and answered, but leads to no second
  // join.
  table->MatchQueryEvent();
  Pass(1);
  EXPECT_EQ(Sent("matcherEvent"), 2);
  EXPECT_EQ(Sent("gameJoin"), 1);
  EXPECT_EQ(raised[eventNames::GameJoined], 1);
}

TEST_F(TableLink, ARefusedOrFailedRequestIsNoLongerMarkedAsSent) {
  struct Case {
    Fault fault;
    int restarts;
  };
  for (const Case& each :
       {Case{Fault::Answer(200, R"({"status":false,"type":9})"), 0}, Case{Fault::Answer(500, "broken"), 1},
        Case{Fault::Answer(404), 1}, Case{Fault::Answer(200, "<html>"), 1}}) {
    raised.clear();
    // An answer scripted for good would otherwise also serve the next case.
    network->ClearScripts();
    network->Script("matcherMatch", each.fault, server::DirectNetwork::Always);
    table->MakeMatchEvent(3, 1);
    // The mark is set as soon as the request is made, before any answer.
    EXPECT_TRUE(MatchManager::Shared().IsMatchRequestWasSent);
    Pass(1);
    EXPECT_FALSE(MatchManager::Shared().IsMatchRequestWasSent);
    EXPECT_EQ(raised[eventNames::Restart], each.restarts);
  }
}

TEST_F(TableLink, TooFewChipsLeadToTheRoomsPopupInTheLobby) {
  FollowRefusal(Json::Parse(R"({"status":false,"type":1,"room":3})"), [] { Stage::Load("BareCanvas"); });
  Pass(0.1);
  EXPECT_EQ(Stage::SceneName(), "BareCanvas");
  // The room from the refusal is left in the preferences, where it survives the change of scene.
  EXPECT_EQ(Preferences::GetInt("OIP"), 3);
  EXPECT_EQ(Preferences::GetInt("OIB"), 1);
}

TEST_F(TableLink, AFailedJoinRestartsAndStartsNoStream) {
  Replies("matcherMatch", {Requested});
  Replies("matcherEvent", {Matched});
  // A 500 is tried four times, so this many failures are needed to make the join fail for good.
  network->Script("gameJoin", Fault::Answer(500, "broken"), 4);
  Match();
  Pass(1);
  EXPECT_THAT(Errors(), Contains("MatchCallback error"));
  EXPECT_EQ(raised[eventNames::Restart], 1);
  EXPECT_EQ(raised[eventNames::GameJoined], 0);
  EXPECT_EQ(Sent("gameEvent"), 0);
}

TEST_F(TableLink, LeavingBeforeTheRequestIsAnsweredCancelsItOnceItsIdIsKnown) {
  Replies("matcherMatch", {Requested});
  Match();
  // The id "r1" is not known yet, so nothing can be cancelled at this point. The cancellation has
  // to wait for the reply, and it must still go out after the table's scene is gone.
  table->CancelMatchEvent();
  Stage::Load("BareCanvas");
  Pass(1);
  ASSERT_EQ(Sent("matcherCancelMatch"), 1);
  EXPECT_EQ(network->RequestsTo("matcherCancelMatch")[0].body, R"({"matchRequest":"r1"})");
  EXPECT_EQ(Sent("matcherEvent"), 0);
  EXPECT_FALSE(MatchManager::Shared().CurrentMatchModel);
}

TEST_F(TableLink, LeavingWhileTheMatcherIsPolledJoinsNothing) {
  Replies("matcherMatch", {Requested});
  Fault slowMatch = Fault::Answer(200, Matched);
  // The poll is still open when the player leaves after one second. Its reply then brings a match,
  // which must be ignored.
  slowMatch.delay = 2;
  network->Script("matcherEvent", slowMatch);
  Match();
  Pass(1);
  table->CancelMatchEvent();
  Pass(3);
  EXPECT_EQ(Sent("matcherCancelMatch"), 1);
  EXPECT_EQ(Sent("matcherEvent"), 1);
  EXPECT_EQ(Sent("gameJoin"), 0);
}

TEST_F(TableLink, BothPollsStartAgainASecondAfterTheEngineGaveUp) {
  // A 503 is tried three times before the request fails, so these answers use up exactly one
  // request of each poll.
  for (const auto* poll : {"matcherEvent", "gameEvent"}) network->Script(poll, Fault::Answer(503), 3);
  Replies("matcherMatch", {Requested});
  Replies("matcherEvent", {Matched});
  Replies("gameJoin", {Joined});
  Replies("gameEvent", {Events({Item(1)})});
  Match();
  Pass(1);
  EXPECT_EQ(Sent("matcherEvent"), 3);
  // Both polls have to fail, wait a second and start again, one after the other, before the item
  // arrives.
  Pass(3);
  EXPECT_THAT(Balls(), ElementsAre(1));
}

TEST_F(TableLink, TheStreamSkipsWhatItHasSeenAndEndsWithThePlayersTotals) {
  const std::string totals =
      fmt::format(R"({{"offset":6,"event":{{"type":"userUpdates","payload":{{{}}}}}}})", Totals);
  // Item 2 comes twice and is taken once. Item 3 has no event and is reported, "chat" is passed
  // over silently, and item 6 with the totals ends the stream after three requests.
  Stream({Events({Item(1), Item(2)}), Nothing,
          Events({Item(2), R"({"offset":3})", R"({"offset":4,"event":{"type":"chat"}})", Item(5), totals})});
  EXPECT_THAT(Balls(), ElementsAre(1, 2, 5));
  EXPECT_EQ(raised[eventNames::LongPollFinished], 3);
  EXPECT_EQ(Sent("gameEvent"), 3);
  EXPECT_THAT(LastPoll(), EndsWith("offset=2"));
  // The 500 chips of the totals are added to the 500 that came with the join.
  EXPECT_EQ(PlayerStats::Current().Balance, 1000);
  EXPECT_THAT(Errors(), ElementsAre("eventsArray contains an empty event"));
}

TEST_F(TableLink, TheStreamGoesOnFromTheLastGoodItemAfterABrokenReply) {
  // The first three replies hold no usable list and leave the offset alone. In the fourth, item 1
  // is handled and item 2 fails for want of its cards. Item 3 is not taken either, so the next
  // poll asks from 1 and no item is lost.
  Stream({"[1]", "<html>", "{}", Events({Item(1), R"({"offset":2,"event":{"type":"start"}})", Item(3)})});
  EXPECT_THAT(Balls(), ElementsAre(1));
  EXPECT_THAT(LastPoll(), EndsWith("offset=1"));
  EXPECT_THAT(Errors(), ElementsAre("LongPollCallback error", "LongPollCallback error", HasSubstr("events"),
                                    HasSubstr("cards")));
}

TEST_F(TableLink, TheStreamEndsWhenTheGameIsGone) {
  // Both answers have status 500 and are tried four times. After "busy" the poll starts again a
  // second later; the text about the queue means that the game is gone, and the eight requests
  // stay the last.
  network->Script("gameEvent", Fault::Answer(500, "busy"), 4);
  network->Script("gameEvent", Fault::Answer(500, "Failed reading events from queue"), 4);
  Stream({});
  Pass(3);
  EXPECT_EQ(Sent("gameEvent"), 8);
  EXPECT_EQ(raised[eventNames::LongPollFinished], 0);
}

TEST_F(TableLink, ABotIsReportedOnlyWhileItsTimerRunsOut) {
  const Ref<FakeTimer> timer = Find("Canvas")->Add<FakeTimer>();
  table->OpponentTimer = timer;
  // The poll keeps getting an answer without events, so the stream stays alive through all the
  // cases.
  network->Script("gameEvent", Fault::Answer(200, Nothing), server::DirectNetwork::Always);
  Stream({});

  struct Case {
    bool isPlayerTurn, isBot, isCounting;
    double secondsLeft;
    bool isReported;
  };
  // The first case meets every condition: the opponent's turn, a bot, a running timer and less
  // than 5 seconds left. Each of the others breaks one of them, the second by standing at exactly
  // 5.
  for (const Case each : {Case{false, true, true, 4.9, true},
                          {false, true, true, 5, false},
                          {false, true, false, 0, false},
                          {true, true, true, 1, false},
                          {false, false, true, 1, false}}) {
    TableState::Current() = {each.isPlayerTurn, each.isBot};
    timer->isCounting = each.isCounting;
    timer->secondsLeft = each.secondsLeft;
    errors.clear();
    Pass(0.2);
    EXPECT_EQ(testing::Value(Errors(), Contains("Bot failed to move")), each.isReported) << each.secondsLeft;
  }
}

TEST_F(TableLink, AnActionWaitsForTheRobberMoveHoweverThatEnds) {
  struct Case {
    Fault fault;
    int sends;
  };
  // A 500 is sent four times and a 400 three times before the move has failed. The action behind
  // it goes out after that, as it does after a success.
  for (const Case& each : {Case{Fault::Answer(200, "{}"), 1}, Case{Fault::Answer(500, "broken"), 4},
                           Case{Fault::Answer(400), 3}}) {
    network->ClearRequests();
    network->Script("gameAction", each.fault, each.sends);
    network->Script("gameAction", Fault::Answer(200, "{}"));
    const double now = static_cast<double>(UtcNow().Milliseconds());
    table->SendActionEvent({.actionName = "move", .payload = {.card = {CardValue::Robber, 5}}});
    table->SendActionEvent({.actionName = "robber"});
    // Only the move has gone out; the second action is held back until the move has ended.
    EXPECT_EQ(Sent("gameAction"), 1);
    Pass(1);

    ASSERT_EQ(Sent("gameAction"), each.sends + 1);
    const Json last = Json::Parse(*network->RequestsTo("gameAction").back().body);
    EXPECT_EQ(last["actionName"].AsString(), "robber");
    // The time is that of the call, not of the later sending, so the wait does not shift it.
    EXPECT_EQ(last["serverTime"].AsDouble(), now);
  }
}

}  // namespace
}  // namespace core
