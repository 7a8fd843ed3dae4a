/*
 * Tests what the card and Bingo games share: matching, entry fees, clocks, repeated requests,
 * restarts, tutorials and the strength of the bot. A player first requests a match, then joins it,
 * which charges the stake, and then acts until the table is over. Most cases drive this through
 * the test player, while Poll reads the raw event answers. Time moves only through the test's
 * clock, so waits are given as exact seconds around a limit, one check just before it and one just
 * after.
 */
#include <fmt/format.h>

#include "server/games/cards/deck.h"
#include "stand_in_test.h"

namespace server {
namespace {

class MatchesTest : public StandInTest {
 protected:
  // Turns an answer into one number: 0 for granted, otherwise the type of the denial. Here 1 means
  // too few chips and 2 a room, round or stake that is not allowed.
  static int DenialOf(const Json& reply) { return reply.BoolOr("status") ? 0 : reply["type"].AsInt(); }

  static void Quit(TestPlayer& player) { player.Post("gameQuit", Json::Object({{"game", player.gameId}})); }

  // Goes past the test player so that status and body can be checked as sent. The offset is the
  // number of items already read.
  Reply Poll(TestPlayer& player, size_t offset) {
    return Ask(fmt::format("gameEvent?user={}&game={}&offset={}", player.id, player.gameId, offset), {},
               player.accessToken);
  }

  // The arrangement must come before the entry, as it shapes the game that is about to begin.
  Json Play(TestPlayer& player, Outcome outcome, int room, int round = 1) {
    services->Arrange({.outcome = outcome});
    player.Enter(room, round);
    return player.PlayRound();
  }
};

TEST_F(MatchesTest, TwoPlayersMeetOnlyForTheSameStakeAndSeeOneGame) {
  TestPlayer ann = Veteran("Ann"), bob = Veteran("Bob"), cat = Veteran("Cat");
  const Chips before = ann.Stored().balance;
  // All three ask before anyone joins. Cat asks between the other two, for the same room but at
  // the single stake, and must not be paired with either.
  const Json annAsked = ann.RequestMatch(2, 1, 2), catAsked = cat.RequestMatch(2),
             bobAsked = bob.RequestMatch(2, 1, 2);
  ann.Join(annAsked);
  bob.Join(bobAsked);
  cat.Join(catAsked);
  ASSERT_EQ(ann.Table().opponentId, bob.id);
  EXPECT_TRUE(cat.Items("join").at(1)["isBot"].AsBool());
  // Cat may not quit a game in which she has no seat.
  EXPECT_EQ(cat.Send("gameQuit", Json::Object({{"game", ann.gameId}})).status, 403);

  while (!ann.Table().isOver) (ann.Table().isMyTurn ? ann : bob).PlayGoodAction();

  EXPECT_EQ(ann.Items("action"), bob.Items("action"));
  EXPECT_NE(ann.Table().isWon, bob.Table().isWon);
  // Both veterans start with the same balance, so one value serves for both. The winner ends 9000
  // up and the loser 10000 down.
  EXPECT_EQ((ann.Table().isWon ? ann : bob).Stored().balance, before - 10'000 + 19'000);
  EXPECT_EQ((ann.Table().isWon ? bob : ann).Stored().balance, before - 10'000);
}

TEST_F(MatchesTest, EntryIsDeniedWithTheTypeThatTheClientActsOn) {
  TestPlayer ann(*this, "Ann");
  // Room, round and multiplier: first rooms that a newcomer may not enter, then rounds out of
  // order, then stakes that room 1 does not offer.
  const std::array<int, 3> notAllowed[] = {{0, 1, 1}, {55, 1, 1}, {2, 1, 1}, {1001, 1, 1},
                                           {1, 2, 1}, {1, 0, 1},  {1, 1, 2}, {1, 1, -1}};
  for (const auto& [room, round, multiplier] : notAllowed) {
    EXPECT_EQ(DenialOf(ann.RequestMatch(room, round, multiplier)), 2)
        << room << " " << round << " " << multiplier;
  }
  // One chip short of the stake of room 1, and then exactly enough.
  services->Grant(ann.id, "chips", "999");
  EXPECT_EQ(ann.RequestMatch(1), Json::Parse(R"({"status": false, "type": 1, "room": 1})"));
  services->Grant(ann.id, "chips", "1000");
  EXPECT_EQ(DenialOf(ann.RequestMatch(1)), 0);
}

TEST_F(MatchesTest, RepeatsGetTheFirstAnswerUntilTheGameHasBegun) {
  TestPlayer ann = Veteran();
  const Chips before = ann.Stored().balance;
  const Json asked = ann.RequestMatch(1);
  Wait(3);
  // Three seconds later the same question still gets the same match, so a lost answer does no
  // harm.
  EXPECT_EQ(ann.RequestMatch(1), asked);
  const Json joined = ann.Join(asked);
  // Joining twice returns the same answer and charges the stake of 1000 once.
  EXPECT_EQ(ann.Join(asked), joined);
  EXPECT_EQ(ann.Stored().balance, before - 1000);

  ann.AwaitTurn();
  Json move = ann.Table().goodAction;
  move.Set("game", ann.gameId);
  ann.Post("gameAction", move);
  ann.AwaitTurn();
  const std::vector<Json> events = ann.Table().events;
  // The move is sent again after the bot has replied. It is accepted as a repeat and adds no
  // event, where a second execution would have changed the table.
  ann.Post("gameAction", move);
  EXPECT_EQ(ann.Table().events, events);

  // Once the game has begun, a new request is no repeat: it gives another match and counts as
  // quitting the running game.
  EXPECT_NE(ann.RequestMatch(1), asked);
  EXPECT_EQ(ann.Items("quit").at(0)["user"], ann.id);
}

TEST_F(MatchesTest, CancellingCostsNothingAndGivesAWaitingOpponentTheWin) {
  TestPlayer ann = Veteran("Ann"), bob = Veteran("Bob");
  // The whole account is kept, not just the balance, so any trace of the cancelled match would
  // show.
  const Json before = ann.Stored().ToJson();
  const Json annAsked = ann.RequestMatch(1), bobAsked = bob.RequestMatch(1);
  ann.Post("matcherCancelMatch", Json::Object({{"matchRequest", annAsked["matchRequest"]["id"]}}));
  bob.Join(bobAsked);

  EXPECT_EQ(ann.Stored().ToJson(), before);
  EXPECT_EQ(bob.Items("join").size(), 2u);
  // Bob wins unopposed and gets 2000. Less his stake of 1000, his balance grows by 1000.
  EXPECT_EQ(bob.Items("userUpdates").at(0)["payload"]["chips"], 2000);
  EXPECT_EQ(bob.Stored().balance, before["balance"].AsInt64() + 1000);
  EXPECT_NE(ann.RequestMatch(1), annAsked);
}

TEST_F(MatchesTest, WhoHasNotJoinedAfterFifteenSecondsQuitsAndPaysNothing) {
  TestPlayer ann = Veteran();
  const Chips before = ann.Stored().balance;
  const Json asked = ann.RequestMatch(1);
  // The checks fall 16.5 and 17.5 seconds after the request, because the fifteen seconds start
  // with the match, about two seconds in.
  Wait(2 + 14.5);
  EXPECT_FALSE(ann.Table().isOver);
  Wait(1);
  // Joining too late is not an error: the answer simply carries no charge.
  EXPECT_EQ(ann.Join(asked)["chips"], 0);
  EXPECT_EQ(ann.Items("quit").at(0)["cause"], "Did not join");
  EXPECT_EQ(ann.Stored().balance, before);
}

TEST_F(MatchesTest, TheBankRunsAfterTwentySecondsAndIsNotRefilled) {
  TestPlayer ann = Veteran();
  // Waits until the given number of seconds into the current turn, measured from the server time
  // of the last suggestion. If the turn starts 2 seconds from now, 65 means a wait of 67.
  const auto waitIntoTurn = [&](double seconds) {
    const DateTime start =
        DateTime::FromMilliseconds(ann.Items("suggestion").back()["serverTime"].AsDouble());
    Wait(start.SecondsSince(services->Now()) + seconds);
  };
  services->Arrange({.isPlayerFirst = true, .outcome = Outcome::Win});
  ann.Enter(1);
  // Uses the 20 seconds of the turn and 45 of the 60 in the bank, which leaves 15 for the rest of
  // the game.
  waitIntoTurn(20 + 45);
  ann.PlayGoodAction();
  ann.AwaitTurn();

  // At 14 seconds into the bank the game goes on, and at 15.5 it is over. A refilled bank would
  // have lasted longer.
  waitIntoTurn(20 + 14);
  EXPECT_FALSE(ann.Table().isOver);
  Wait(1.5);
  EXPECT_EQ(ann.Items("quit").at(0)["cause"], "timeout");
  // Running out of time loses even a game that was arranged as a win.
  EXPECT_FALSE(ann.Table().isWon);
}

TEST_F(MatchesTest, APollWaitsForNewsAndEndsWithTheLastItemAndTheTotalsTogether) {
  TestPlayer ann = Veteran();
  services->Arrange({.isPlayerFirst = true});
  ann.Enter(1);
  const Json first = Json::Parse(Poll(ann, 0).body)["events"];
  // Offsets count from 1, so the number of items read so far asks for what comes next.
  EXPECT_EQ(first.At(0)["offset"], 1);
  // Without news the answer tells the client to poll again.
  EXPECT_EQ(Poll(ann, first.Size()).body, R"({"status":"poll"})");

  Quit(ann);
  const Json last = Json::Parse(Poll(ann, first.Size()).body)["events"];
  // The quit and the totals arrive in one answer, so a client that stops at the end of the game
  // has both.
  EXPECT_EQ(last.At(0)["event"]["cause"], "force");
  EXPECT_EQ(last.At(1)["event"]["type"], "userUpdates");
}

TEST_F(MatchesTest, ARestartRefundsTheOpenGameOnceAndNoFinishedOrAbandonedOne) {
  TestPlayer ann = Veteran("Ann"), bob = Veteran("Bob"), cat = Veteran("Cat");
  const Chips before = ann.Stored().balance;
  // Cat has finished her game, Bob has left his and Ann's is still open when the server stops.
  Play(cat, Outcome::Win, 3);
  cat.UserData();
  bob.Enter(3);
  Quit(bob);
  ann.Enter(3);
  Restart();
  // The second restart shows that the refund is not paid again.
  Restart();

  EXPECT_EQ(ann.Stored().balance, before);
  EXPECT_EQ(bob.Stored().balance, before - 8000);
  EXPECT_EQ(cat.Stored().balance, before - 8000);
  // The game did not survive the restart, and its stream now answers with an error.
  EXPECT_EQ(Poll(ann, 3).status, 500);
  EXPECT_EQ(Poll(ann, 3).body, "Failed reading events from queue");
}

TEST_F(MatchesTest, RoundsMustBeWonInOrderForOneStakeAndOnePrize) {
  TestPlayer ann = Veteran();
  const Chips before = ann.Stored().balance;
  EXPECT_EQ(Play(ann, Outcome::Win, 5, 1)["chips"], 0);
  // After one win, round 3 is still closed.
  EXPECT_EQ(DenialOf(ann.RequestMatch(5, 3)), 2);
  // A win by tie breaker opens the next round just like any other.
  EXPECT_EQ(Play(ann, Outcome::WinByTieBreaker, 5, 2)["chips"], 0);
  const Json updates = Play(ann, Outcome::Win, 5, 3);

  EXPECT_EQ(updates["chips"], 150'000);
  EXPECT_EQ(updates["ringNumber"], 1);
  EXPECT_EQ(ann.Stored().lastMedal, 5);
  // Three rounds cost one stake of 20000, and the last one pays the prize and the bonus of the
  // ring.
  EXPECT_EQ(ann.Stored().balance, before - 20'000 + 150'000 + updates["ringBonus"].AsInt64());
  // The prize ends the series, so its last round cannot be entered again.
  EXPECT_EQ(DenialOf(ann.RequestMatch(5, 3)), 2);

  Play(ann, Outcome::Loss, 5, 1);
  // A lost first round does not open the second.
  EXPECT_EQ(DenialOf(ann.RequestMatch(5, 2)), 2);
}

TEST_F(MatchesTest, ANewcomerWhoLosesEveryGameReachesTheSecondRoomWithTheThird) {
  TestPlayer ann(*this, "Ann");
  Json joined;
  for (int game = 1; game <= 3; ++game) {
    // Asked before each of the three games, so the room must stay closed until the third has been
    // joined.
    EXPECT_EQ(DenialOf(ann.RequestMatch(2)), 2);
    joined = ann.StartTutorial("startTutorial", game);
    Quit(ann);
  }
  // This is the gain in levels, not the level itself. It comes with the join, so quitting at once
  // does not lose it.
  EXPECT_EQ(joined["level"], 1);
  EXPECT_EQ(joined["levelUpMilestone"], 2);
  EXPECT_EQ(DenialOf(ann.RequestMatch(2)), 0);
}

TEST_F(MatchesTest, AnXpPromotionMultipliesTheJoinUntilItExpires) {
  TestPlayer ann = Veteran();
  services->Grant(ann.id, "promotion", "xp");
  const Json doubled = ann.Enter(1);
  EXPECT_EQ(doubled["promotion"]["multiplier"], 2);

  // An hour more than a day ends the promotion.
  clock->Advance(25 * 3600);
  ann.RenewToken();
  EXPECT_EQ(doubled["xp"], 2 * ann.Enter(1)["xp"].AsInt());
}

// The player begins each one, and the clock is the client's: 20 s a turn, 60 s in the first Bingo game, then
// the time bank.
TEST_F(MatchesTest, ThereAreFiveTutorialGamesWhoseTurnsEndWithTheClientsClock) {
  TestPlayer ann(*this, "Ann");
  // Wearing one of the pictures that the gentle bot chooses from.
  services->ChangeAccount(ann.id, [](Account& account) {
    // The player's picture lies within the bot's range of up to 5, so the bot has to avoid it.
    account.isMale = true;
    account.image = 3;
  });
  for (const std::string endpoint : {"startTutorial", "startBingoTutorial"}) {
    for (int game = 1; game <= 5; ++game) {
      SCOPED_TRACE(fmt::format("{} {}", endpoint, game));
      // Stands for an answer that got lost: asking again must return the same game and not start
      // another.
      const Json unheard = ann.Post(endpoint, Json::Object({{"gameNumber", game}}));
      EXPECT_EQ(ann.StartTutorial(endpoint, game), unheard);
      const std::vector<Json> joins = ann.Items("join");
      // The two joins may come in either order, so the player's own is found by its id.
      const bool isOwnFirst = joins.at(0)["user"] == ann.id;
      const Json& own = joins.at(isOwnFirst ? 0 : 1);
      const Json& bot = joins.at(isOwnFirst ? 1 : 0);
      EXPECT_LE(bot["image"].AsInt(), 5);
      EXPECT_EQ(bot["isMale"], true);
      EXPECT_NE(bot["image"], own["image"]);

      const double turn = endpoint == "startBingoTutorial" && game == 1 ? 60 : 20;
      const Json start = ann.Items(endpoint == "startTutorial" ? "start" : "bingostart").at(0);
      const DateTime clock = DateTime::FromMilliseconds(start["serverTime"].AsDouble());
      // One second before the bank of 60 runs out, and then half a second after. For the first
      // Bingo game that is 119 and 120.5 seconds after the start.
      Wait(clock.SecondsSince(services->Now()) + turn + 59);
      EXPECT_FALSE(ann.Table().isOver);
      Wait(1.5);
      // The next game can begin only when this one is over, so there is no point in going on
      // otherwise.
      ASSERT_TRUE(ann.Table().isOver);
      EXPECT_EQ(ann.Items("quit").at(0)["cause"], "timeout");
    }
    // After the fifth game has ended, asking for it again is refused.
    EXPECT_EQ(DenialOf(ann.Post(endpoint, Json::Object({{"gameNumber", 5}}))), 2);
  }
}

// While a tip covers the board the clock stands, across the start of the turn too; a late repeat of a hold
// changes nothing, and a match has no tips.
TEST_F(MatchesTest, ATipOfATutorialGameHoldsTheClock) {
  TestPlayer ann(*this, "Ann");
  // Each hold carries a rising number, by which the server can tell a late repeat from a new one.
  const auto hold = [&](bool isHeld, int change) {
    return ann.Send("gameHold", Json::Object({{"game", ann.gameId}, {"isHeld", isHeld}, {"change", change}}))
        .status;
  };
  ann.StartTutorial("startTutorial", 1);
  EXPECT_EQ(hold(true, 1), 200);
  // Far longer than turn and bank together, so the game would be over if the clock ran.
  Wait(300);
  EXPECT_FALSE(ann.Table().isOver);
  hold(false, 2);
  // The release had number 2, so this hold with number 1 is out of date and the clock keeps
  // running.
  hold(true, 1);
  // The full 20 and 60 seconds are left after the release, so none of the 300 were counted.
  Wait(20 + 59);
  EXPECT_FALSE(ann.Table().isOver);
  Wait(1.5);
  EXPECT_EQ(ann.Items("quit").at(0)["cause"], "timeout");

  TestPlayer bob = Veteran();
  services->Arrange({.isPlayerFirst = true});
  bob.Enter(1);
  const Json holdMatch = Json::Object({{"game", bob.gameId}, {"isHeld", true}, {"change", 1}});
  // The request is answered with 200, but the match still ends by its usual clock.
  EXPECT_EQ(bob.Send("gameHold", holdMatch).status, 200);
  const DateTime clock = DateTime::FromMilliseconds(bob.Items("start").at(0)["serverTime"].AsDouble());
  Wait(clock.SecondsSince(services->Now()) + 20 + 60 + 1.5);
  EXPECT_EQ(bob.Items("quit").at(0)["cause"], "timeout");
}

TEST_F(MatchesTest, AnArrangedOutcomeHoldsInBothGamesFromEitherSeat) {
  TestPlayer ann = Veteran();
  // Room 1 plays cards and room 1000 Bingo.
  for (const int room : {1, 1000}) {
    for (const Outcome outcome :
         {Outcome::Win, Outcome::Loss, Outcome::WinByTieBreaker, Outcome::LossByTieBreaker}) {
      for (const bool isP1 : {true, false}) {
        // Both seats are tried, because results are kept from the first player's view and a wrong
        // sign would show in one seat only.
        services->Arrange({.isPlayerP1 = isP1, .outcome = outcome});
        ann.Enter(room);
        ann.PlayRound();
        EXPECT_EQ(ann.Table().isWon, outcome == Outcome::Win || outcome == Outcome::WinByTieBreaker);
        EXPECT_EQ(ann.Table().isP1, isP1);
      }
    }
  }
}

TEST_F(MatchesTest, TheSuggestionsBeatCarelessPlayInBothGames) {
  constexpr int Games = 20;
  TestPlayer ann = Veteran();
  for (const int room : {1, 1000}) {
    int wins = 0;
    for (int game = 0; game < Games; ++game) {
      services->Arrange({.bot = BotStyle::Careless});
      ann.Enter(room);
      ann.PlayRound();
      wins += ann.Table().isWon ? 1 : 0;
    }
    // That is 17 of the 20 games. Twenty games keep a few unlucky draws from deciding the test.
    EXPECT_GE(wins, Games * 85 / 100) << "room " << room;
  }
}

TEST_F(MatchesTest, TheBotBeatsAPlayerWhoAlwaysTakesTheFirstOrdinaryCardOrBall) {
  constexpr int Games = 20;
  TestPlayer ann = Veteran();
  // Plays without thought: the first ball of the tray, or the first ordinary card of the bank into
  // the first free slot. It never takes a special card, so it has none to resolve and finds the
  // bank full at each turn.
  const auto takeFirst = [&](const TableView& table) {
    if (table.isBingo) return ann.Act("bingomove", Json::Object({{"ball", table.tray[0]}, {"from", 0}}));
    const auto card = std::ranges::find_if(table.bank, [](const auto& each) { return !each->IsSpecial(); });
    const auto slot = std::ranges::find(table.myCards, std::optional<Card>());
    return ann.Act("move", Json::Object({{"card", CardJson(**card)},
                                         {"from", card - table.bank.begin()},
                                         {"to", slot - table.myCards.begin()}}));
  };
  for (const int room : {1, 1000}) {
    int wins = 0;
    for (int game = 0; game < Games; ++game) {
      ann.RenewToken();
      ann.Enter(room);
      // Waiting for the turn also returns when the game has ended, so the end is checked before
      // each action.
      for (ann.AwaitTurn(); !ann.Table().isOver; ann.AwaitTurn())
        ASSERT_EQ(takeFirst(ann.Table()).status, 200);
      wins += ann.Table().isWon ? 1 : 0;
    }
    // At most 4 wins in 20 games.
    EXPECT_LE(wins, Games / 5) << "room " << room;
  }
}

}  // namespace
}  // namespace server
