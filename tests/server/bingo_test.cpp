/*
 * Plays bingo rounds against the server and checks them from the outside. Onlooker replays the
 * events of a round, rebuilds both cards, the tray, the boosts and the prizes from them, and holds
 * each event against the rules on the way. The seeded games then compare what it rebuilt with the
 * table and the stored account. The other tests arrange cards, balls, chests or the bot to bring
 * about one situation, and read the status of a request to see whether it was refused.
 */
#include <fmt/format.h>
#include <set>

#include "server/games/bingo/bingo_card.h"
#include "stand_in_test.h"

namespace server {
namespace {

std::vector<int> Numbers(const Json& list) {
  std::vector<int> numbers;
  for (const Json& item : list.Items()) numbers.push_back(item.IsBool() ? item.AsBool() : item.AsInt());
  return numbers;
}

// Column k holds 15k + first and the next four numbers.
BingoCard CardFrom(int first) {
  BingoCard card;
  // With first as 1, square 7 gets 15 + 2 + 1 = 18. To stay within the fifteen numbers of its
  // column, first must lie between 1 and 11.
  for (int square = 0; square < 25; ++square) card.numbers[square] = 15 * (square / 5) + square % 5 + first;
  return card;
}

// Follows a player's stream as a client does, and holds each item against the rules.
class Onlooker {
 public:
  explicit Onlooker(std::string playerId) : me_(std::move(playerId)) {}

  // Items must be given in the order of the stream, beginning with the start of the round, since
  // each check builds on the state left by those before it.
  void See(const Json& item) {
    SCOPED_TRACE(item.Dump());
    const std::string type = item["type"].AsString();
    if (type == "bingostart") SeeStart(item);
    if (type == "bingoaction") SeeTake(item, sides[item["user"].AsString()]);
    if (type == "bingoboost") SeeBoost(item, sides[item["user"].AsString()]);
    if (type == "bingosquarebonus") SeeBonus(item, sides[item["user"].AsString()]);
    if (type == "bingoGameEnded") SeeEnd(item["payload"]);
    if (type == "bingosuggestion") {
      EXPECT_EQ(turn_, me_);
      // The slot refers to the tray as it is now, so the tray has to be kept in the exact order of
      // the server.
      EXPECT_EQ(item["ball"], tray.at(item["from"].AsInt()));
    }
  }

  struct SideSeen {
    std::vector<int> numbers;
    rules::BingoMarks marks{};
    // "chip" or "chest", by square.
    std::map<int, std::string> bonuses;
    // Boosts are counted as the change since the start of the round, so the number goes below zero
    // when more are used than won.
    int steps = 0, boosts = 0, chests = 0;
    Chips chips = 0;
    std::set<int> cards;
  };
  std::map<std::string, SideSeen> sides;
  std::vector<int> tray;
  std::set<int> taken;
  std::string winner, lastTaker;

 private:
  void SeeStart(const Json& item) {
    tray = Numbers(item["balls"]);
    turn_ = item["turn"].AsString();
    for (const std::string number : {"1", "2"}) {
      SideSeen& side = sides[item["p" + number].AsString()];
      side.numbers = Numbers(item["board" + number]);
      // The free square counts as marked before the first ball.
      side.marks[rules::FreeSquare] = true;
      EXPECT_EQ(std::set(side.numbers.begin(), side.numbers.end()).size(), 25u);
      for (int square = 0; square < 25; ++square) {
        // Each column holds its own fifteen numbers: 16 to 30 all give 1 here, which is the column
        // of squares 5 to 9.
        EXPECT_EQ((side.numbers[square] - 1) / 15, square / 5);
        if (item["coins" + number].At(square).AsBool()) side.bonuses[square] = "chip";
        if (item["chests" + number].At(square).AsBool()) side.bonuses[square] = "chest";
      }
    }
  }

  void SeeTake(const Json& item, SideSeen& side) {
    const Json& take = item["payload"];
    // Compares the mover with the turn announced before and stores the next turn in the same step.
    // The line after it then checks that the turn has really passed on.
    EXPECT_EQ(item["user"], std::exchange(turn_, item["turn"].AsString()));
    EXPECT_NE(item["user"], turn_);
    EXPECT_EQ(take["ball"], tray.at(take["from"].AsInt()));

    // Gives 25 when the ball is not on the card.
    const auto square = std::ranges::find(side.numbers, take["ball"].AsInt()) - side.numbers.begin();
    // A ball that is not on the card, or whose square a boost has already marked, fills the bar by
    // one step, up to 2. The test for 25 must come first because there is no such square to mark.
    // The exchange also marks the square of a useful ball.
    if (square == 25 || std::exchange(side.marks[square], true)) side.steps = std::min(2, side.steps + 1);
    EXPECT_EQ(item["boostInfo"]["boostCount"], side.steps);
    // A take without a draw is the last: it makes a line, or leaves the drum dry.
    EXPECT_TRUE(!take.Has("drawnBall") || !rules::CompletedLine(side.marks));

    // Copied before the ball is removed, so the two new balls must differ from it, from the rest
    // of the tray and from each other.
    std::set<int> used(tray.begin(), tray.end());
    std::erase(tray, take["ball"].AsInt());
    taken.insert(take["ball"].AsInt());
    lastTaker = item["user"].AsString();
    if (!take.Has("drawnBall")) return;
    // After a take the oldest ball left in the tray drops out as well and two new ones join at the
    // end, so the tray keeps its size. The dropped ball is not counted as taken.
    tray.erase(tray.begin());
    for (const char* key : {"drawnBall", "drawnBallSecondary"}) {
      EXPECT_TRUE(used.insert(tray.emplace_back(take[key].AsInt())).second);
      EXPECT_FALSE(taken.contains(tray.back())) << "a taken ball came back";
    }
  }

  void SeeBoost(const Json& item, SideSeen& side) {
    EXPECT_EQ(item["user"], turn_);
    // A boost needs a full bar and empties it.
    EXPECT_EQ(std::exchange(side.steps, 0), 2);
    --side.boosts;
    for (const int square : Numbers(item["squares"])) {
      // The squares chosen must be unmarked. A boost of marks fills them at once, while the other
      // kinds leave them open and lay a chip or chest there, where no bonus may lie yet.
      EXPECT_FALSE(std::exchange(side.marks.at(square), item["boostType"] == "marks"));
      if (side.marks[square]) continue;
      EXPECT_TRUE(side.bonuses.emplace(square, item["boostType"] == "chips" ? "chip" : "chest").second);
    }
  }

  void SeeBonus(const Json& item, SideSeen& side) {
    const int square = item["square"].AsInt();
    EXPECT_TRUE(side.marks.at(square));
    EXPECT_EQ(item["bonusType"], side.bonuses[square]);
    // Removed once paid, so that a bonus still lying on a marked square at the end shows up as
    // unpaid.
    side.bonuses.erase(square);
    side.chests += item["bonusType"] == "chest" ? 1 : 0;
    for (const Json& prize : item["data"].Items()) {
      // Each prize may add chips, whatever its type. Its number is an amount for boosts but the
      // card itself for cards.
      side.chips += prize["reward"].AsInt64();
      if (prize["type"] == "boosts") side.boosts += prize["number"].AsInt();
      if (prize["type"] == "cards") side.cards.insert(prize["number"].AsInt());
    }
  }

  void SeeEnd(const Json& payload) {
    // A result above zero means that the first player won.
    winner = payload[payload["result"].AsInt() > 0 ? "p1" : "p2"].AsString();
    for (const int square : Numbers(payload["line"])) EXPECT_TRUE(sides[winner].marks.at(square));
    // Without a line the drum ran dry, and more marks, or the last take on a tie, won.
    const bool isDry = payload["line"].Items().empty();
    for (const auto& [id, side] : sides) {
      // The winner has a line unless the drum ran dry, and the loser has none in either case.
      EXPECT_EQ(rules::CompletedLine(side.marks).has_value(), id == winner && !isDry);
      if (isDry && id != winner) {
        const auto marks = [](const SideSeen& seen) { return std::ranges::count(seen.marks, true); };
        EXPECT_GE(marks(sides[winner]), marks(side) + (winner == lastTaker ? 0 : 1));
      }
      for (const auto& [square, bonus] : side.bonuses) EXPECT_FALSE(side.marks[square]) << "unpaid " << bonus;
    }
  }

  std::string me_, turn_;
};

class BingoTest : public StandInTest {
 protected:
  int Boost() { return ann.Send("bingoBoost", Json::Object({{"game", ann.gameId}})).status; }

  int Take(int from) {
    // The request names the slot and the ball in it, and the server refuses a pair that does not
    // match the tray.
    return ann.Act("bingomove", Json::Object({{"ball", ann.Table().tray.at(from)}, {"from", from}})).status;
  }

  void PlayWithBoosts() {
    ann.RenewToken();
    // Waits for the turn before each look at the table, because the other side may end the round
    // with its move. A boost does not pass the turn on, so the loop comes back to take a ball.
    for (ann.AwaitTurn(); !ann.Table().isOver; ann.AwaitTurn()) {
      if (ann.Table().offeredBoost.empty()) {
        ann.PlayGoodAction();
      } else {
        ASSERT_EQ(Boost(), 200);
      }
    }
  }

  TestPlayer ann = Veteran();
};

TEST_F(BingoTest, SeededGamesOfEveryRoomKeepTheRulesAndTheBooks) {
  std::set<std::string> boostsSeen;
  // Plenty of boosts, so that they can be used whenever the bar is full.
  services->Grant(ann.id, "boosts", "1000");
  for (const int room : {1000, 1001, 1002, 1003}) {
    for (int game = 0, round = 1; game < 12 && !HasFailure(); ++game) {
      SCOPED_TRACE(fmt::format("room {}, game {}", room, game));
      // The album is emptied before the account is copied, so at the end it must hold exactly the
      // cards won in this game.
      services->ChangeAccount(ann.id, [room](Account& account) { account.rooms[room].album.clear(); });
      const Account before = ann.Stored();
      const Json joined = ann.Enter(room, round);
      PlayWithBoosts();

      const TableView table = ann.Table();
      Onlooker onlooker(ann.id);
      for (const Json& item : table.events) onlooker.See(item);
      const Onlooker::SideSeen& mine = onlooker.sides[ann.id];
      const Json& updates = table.events.back()["payload"];
      // Joining and finishing can both change the chips, so the books balance only with the
      // amounts of both replies. The prizes from squares are added separately.
      const auto both = [&](const char* key) { return joined[key].AsInt64() + updates[key].AsInt64(); };
      EXPECT_EQ(onlooker.tray, table.tray);
      EXPECT_EQ(mine.marks, table.myCard.marks);
      EXPECT_EQ(onlooker.winner == ann.id, table.isWon);
      EXPECT_EQ(ann.Stored().balance, before.balance + both("chips") + both("levelUpBonus") + mine.chips);
      EXPECT_EQ(ann.Stored().boosts, before.boosts + mine.boosts);
      EXPECT_EQ(ann.Stored().Room(room).album, mine.cards);

      // Room 1003 has two rounds, and chests are paid only in the second. A win in the first leads
      // on to it; any other result starts again at round 1.
      const bool isLastRound = room != 1003 || round == 2;
      EXPECT_TRUE(isLastRound || mine.chests == 0);
      round = table.isWon && !isLastRound ? 2 : 1;
      for (const Json& boost : ann.Items("bingoboost")) boostsSeen.insert(boost["boostType"].AsString());
    }
    services->ChangeAccount(ann.id,
                            [room](Account& account) { account.rooms[room].album = {0, 1, 2, 3, 4, 5}; });
  }
  // Makes sure that the games really came across each kind of boost, or part of the checks would
  // have had nothing to look at.
  EXPECT_THAT(boostsSeen, testing::ElementsAre("chests", "chips", "marks"));
}

TEST_F(BingoTest, ABoostNeedsAFullBarTheTurnAndStockAndIsChargedOnce) {
  services->Arrange({.isPlayerFirst = true, .outcome = Outcome::Loss, .boosts = {"marks"}});
  services->Grant(ann.id, "boosts", "0");
  ann.Enter(1000);
  // The ball does not match the slot, so the move is refused and the turn stays with the player.
  EXPECT_EQ(ann.Act("bingomove", Json::Object({{"ball", 99}, {"from", 0}})).status, 400);
  Take(0);
  // The turn has passed to the other side.
  EXPECT_EQ(Take(0), 400);
  ann.AwaitTurn();
  Take(0);
  ann.AwaitTurn();
  // It is the player's turn, but there is no boost in stock.
  EXPECT_EQ(Boost(), 400);

  services->Grant(ann.id, "boosts", "5");
  Take(0);
  // Now there is stock, but the take just before has given the turn away.
  EXPECT_EQ(Boost(), 400);
  ann.AwaitTurn();
  EXPECT_EQ(Boost(), 200);
  // Asking again is answered like the first time but adds no second event, so a repeated request
  // costs nothing more.
  EXPECT_EQ(Boost(), 200);
  EXPECT_EQ(ann.Items("bingoboost").size(), 1u);
  EXPECT_GE(std::ranges::count(ann.Table().myCard.marks, true), 3);

  services->Arrange({.isPlayerFirst = true});
  ann.Enter(1000);
  // A new round starts with an empty bar.
  EXPECT_EQ(Boost(), 400);
}

TEST_F(BingoTest, TheCardThatCompletesAnAlbumPaysItsPrizeOnce) {
  BingoCard card = CardFrom(1);
  // Square 0 holds number 1, which is also the first ball, so taking slot 0 opens this chest.
  card.chests[0] = true;
  const Json chest = Json::ParseValue(R"([{"type": "cards", "number": 8, "reward": 10}])");
  services->ChangeAccount(ann.id,
                          [](Account& account) { account.rooms[1000].album = {0, 1, 2, 3, 4, 5, 6, 7}; });

  // The album lacks only card 8. The first time, the chest pays its 10 chips and completes the
  // album for 25,000 more; the second time the card is already there and only the 10 remain.
  for (const Chips expected : {25'010, 10}) {
    services->Arrange({.isPlayerFirst = true, .playerCard = card, .balls = {1}, .chests = {chest}});
    ann.Enter(1000);
    const Chips before = ann.Stored().balance;
    Take(0);
    EXPECT_EQ(ann.Stored().balance - before, expected);
  }
}

TEST_F(BingoTest, TheSuggestionWinsIfItCanAndElseKeepsTheOtherSideFromWinning) {
  // The first column is 6 to 10 with four squares marked, so the other side needs ball 10 to win.
  BingoCard almost = CardFrom(6);
  std::fill_n(almost.marks.begin(), 4, true);
  BingoCard mine = CardFrom(1);
  // At first the player has no line in reach and should take the 10 away. Then four squares of the
  // column 1 to 5 are marked, and the winning 5 goes before the defence.
  for (const int expected : {10, 5}) {
    services->Arrange(
        {.isPlayerFirst = true, .playerCard = mine, .opponentCard = almost, .balls = {75, 16, 5, 10, 31}});
    ann.Enter(1000);
    EXPECT_EQ(ann.Items("bingosuggestion").at(0)["ball"], expected);
    std::fill_n(mine.marks.begin(), 4, true);
  }
}

// Neither side takes a ball for its own card while it has another, so the drum runs dry and the round ends
// on the take that leaves too few balls for the next draw.
TEST_F(BingoTest, ARoundWhoseDrumRunsDryEndsOnItsLastTake) {
  services->Arrange({.isPlayerFirst = true, .bot = BotStyle::Losing});
  ann.Enter(1000);
  for (ann.AwaitTurn(); !ann.Table().isOver; ann.AwaitTurn()) {
    const TableView table = ann.Table();
    // Picks a ball that is not on the player's card, and falls back to slot 0 when all of them
    // are.
    int from = 0;
    for (int slot = 0; slot < std::ssize(table.tray); ++slot) {
      if (!SquareFor(table.myCard, table.tray[slot])) from = slot;
    }
    ASSERT_EQ(Take(from), 200);
  }

  Onlooker onlooker(ann.id);
  for (const Json& item : ann.Table().events) onlooker.See(item);
  const std::vector<Json> ends = ann.Items("bingoGameEnded");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_THAT(ends[0]["payload"]["line"].Items(), testing::IsEmpty());
  const Json last = ann.Items("bingoaction").back();
  EXPECT_EQ(last["turn"], "");
  EXPECT_FALSE(last["payload"].Has("drawnBall"));
  // Two balls short of a draw: the four left in the tray, the one that just left, and one more.
  EXPECT_EQ(std::ssize(onlooker.taken) + std::ssize(onlooker.tray), rules::HighestBall - 1);
}

}  // namespace
}  // namespace server
