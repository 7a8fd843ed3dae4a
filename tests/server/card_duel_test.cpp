#include <fmt/format.h>
#include <set>

#include "rules/hand_score.h"
#include "server/games/cards/deck.h"
#include "stand_in_test.h"

namespace server {
namespace {

using rules::Shape;

constexpr Card Wildo{CardValue::Wildo, Shape::Generic}, Robber{CardValue::Robber, Shape::Generic};
constexpr Card AceOfClubs{CardValue::Ace, Shape::Club};

// The field stolenFrom is sent with each action, though it matters to a robber alone.
Json Move(Card card, int from, int to, int stolenFrom = 0) {
  return Json::Object({{"card", CardJson(card)}, {"from", from}, {"to", to}, {"stolenFrom", stolenFrom}});
}

// Follows a player's stream as a client does, and holds each item against the rules.
class Onlooker {
 public:
  explicit Onlooker(std::string playerId) : me_(std::move(playerId)) {}

  // Handles one item, in stream order. The checks on due effects come first, then the handler
  // changes the board, and the suggestion and the counts at the end are held against the board as
  // it is after the item.
  void See(const Json& item) {
    SCOPED_TRACE(item.Dump());
    const std::string type = item["type"].AsString();
    // Together these two lines demand that an effect follows at once on the draw that caused it.
    // With "fireball" due, a "chest" fails the first check and an "action" the second. With
    // nothing due, an effect fails the first.
    EXPECT_EQ(type == dueEffect_, IsEffect(type));
    // Cleared before the handlers run, because a draw within this same item may make a new effect
    // due.
    EXPECT_TRUE(std::exchange(dueEffect_, "").empty() || IsEffect(type));

    if (type == "start") SeeStart(item);
    if (type == "action") SeeAction(item);
    if (IsEffect(type)) SeeEffect(item["destroyInfo"]);
    if (type == "gameEnded") SeeEnd(item["payload"]);
    if (type == "suggestion") {
      // Suggestions come on the player's own turn and name a card that lies in the bank at that
      // slot.
      EXPECT_EQ(turn_, me_);
      EXPECT_EQ(bank.at(item["from"].AsInt()), ReadCard(item["card"]));
    }
    EXPECT_LE(std::ranges::count(bank, std::optional(Wildo)), 1);
    EXPECT_LE(std::ranges::count(bank, std::optional(Robber)), 1);
  }

  // A slot is empty while a wildo or robber taken from it waits to be resolved, and the draw that
  // follows fills it again.
  std::array<std::optional<Card>, BankSize> bank;
  // Nine slots a side, read as three hands: hand h takes slots 3h to 3h + 2.
  CardSlots mine, theirs;
  // Chips won by this player beside the prize, summed so that a test can balance the account.
  Chips presents = 0, chestChips = 0;
  bool isWon = false;

 private:
  static bool IsEffect(const std::string& type) {
    return type == "destroyCards" || type == "fireball" || type == "present" || type == "chest";
  }
  static int Free(const CardSlots& slots) { return std::ranges::count(slots, std::optional<Card>()); }

  // Puts a card into the bank. An ordinary card must be new to this game, which the insertion into
  // dealt_ tells, and a special one must be allowed at this point.
  void Draw(int slot, const Json& json, bool mayBeSpecial) {
    const Card card = ReadCard(json);
    bank.at(slot) = card;
    EXPECT_TRUE(card.IsSpecial() ? mayBeSpecial : dealt_.insert(json.Dump()).second);
    constexpr std::array Effects = {"destroyCards", "fireball", "present", "chest"};
    // The values from Bomb upwards follow the order of Effects, so the distance from Bomb picks
    // the effect that must come next. The call to at() throws if a value lies beyond the four.
    if (card.value >= CardValue::Bomb) dueEffect_ = Effects.at(card.value - CardValue::Bomb);
  }

  void SeeStart(const Json& item) {
    // Special cards are allowed here because an arranged game may deal them in the opening bank.
    for (int slot = 0; slot < BankSize; ++slot) Draw(slot, item["cards"].At(slot), true);
    turn_ = item["turn"].AsString();
  }

  void SeeAction(const Json& item) {
    const std::string action = item["action"].AsString(), user = item["user"].AsString();
    const Json& payload = item["payload"];
    // The exchange checks that the actor had the turn and stores who is next. From here on turn_
    // names the player after this action.
    EXPECT_EQ(user, std::exchange(turn_, item["turn"].AsString()));
    if (action == "detonate") {
      // A detonation replaces the whole bank with ordinary cards and leaves the turn, and a
      // pending extra turn, as they were.
      for (int slot = 0; slot < BankSize; ++slot) Draw(slot, payload.At(slot), false);
      EXPECT_EQ(turn_, user);
      return;
    }

    CardSlots &own = user == me_ ? mine : theirs, &other = user == me_ ? theirs : mine;
    const Card card = ReadCard(payload["card"]);
    const int from = payload["from"].AsInt();
    // A move needs an empty slot. A wildo or robber action needs a taken one, since it replaces
    // the special card that an earlier move laid there.
    EXPECT_EQ(std::exchange(own.at(payload["to"].AsInt()), card).has_value(), action != "move");
    if (action == "move") {
      // The bank must have held exactly the card that was moved, and its slot is now empty.
      EXPECT_EQ(std::exchange(bank.at(from), std::nullopt), card);
    } else if (action == "robber") {
      // The stolen card leaves the opponent's slot, which becomes free again.
      EXPECT_EQ(std::exchange(other.at(payload["stolenFrom"].AsInt()), std::nullopt), card);
    }
    // Laying a special card is half an action: nothing is drawn and the turn stays until the card
    // has been resolved.
    EXPECT_EQ(payload.Has("drawnCard"), !card.IsSpecial());
    if (card.IsSpecial()) {
      EXPECT_EQ(turn_, user);
      return;
    }

    // Counted after the card has been laid and any theft made, so it is true for the action that
    // fills the last of the 18 slots.
    const bool isLast = Free(own) + Free(other) == 0;
    // A card is drawn even after the last action, but no special one, as nobody could use it.
    Draw(from, payload["drawnCard"], !isLast);
    EXPECT_EQ(turn_.empty(), isLast);
    // The player goes on if an extra turn was announced by the action before, or if the opponent
    // has no free slot. The order matters: extraTurn_ still holds the old value here and is
    // renewed in the next line.
    EXPECT_EQ(turn_ == user, !isLast && action != "robber" && (extraTurn_ == 1 || Free(other) == 0));
    extraTurn_ = item["extraTurn"].AsInt();
    // A robbed player gets two turns in a row to catch up, but only with room for two cards. If
    // the stolen card left the single free slot, the extra turn is 0.
    EXPECT_EQ(extraTurn_, action == "robber" && Free(other) > 1 ? 1 : 0);
  }

  void SeeEffect(const Json& info) {
    // Some effects carry a list of replaced cards and others a single object, which is wrapped so
    // that both take the same path.
    for (const Json& entry : info.IsArray() ? info.Items() : std::vector<Json>{info}) {
      Draw(entry["slot"].AsInt(), entry["card"], false);
      // By now turn_ names the player who moves after the draw, and a present belongs to that
      // player.
      if (turn_ == me_) presents += entry.Int64Or("bonus");
    }
  }

  // Scores the nine slots of each side anew and compares with the payload. Its results are from
  // the first player's view, so the sign is turned when this player is the second.
  void SeeEnd(const Json& payload) {
    const bool isP1 = payload["p1"] == me_;
    const auto score = [](const CardSlots& slots, int first) {
      // Calling value() throws on an empty slot, so the end may come only once both sides are
      // full.
      return rules::ScoreHand({slots[first].value(), slots[first + 1].value(), slots[first + 2].value()});
    };
    int myResult = 0;
    for (int hand = 0; hand < 3; ++hand) {
      const int result = rules::CompareHands(score(mine, 3 * hand), score(theirs, 3 * hand));
      EXPECT_EQ(payload["handResults"].At(hand), isP1 ? result : -result);
      EXPECT_EQ(payload[isP1 ? "p1Hands" : "p2Hands"].At(hand)["value"], int(score(mine, 3 * hand).value));
      myResult += result;
    }
    EXPECT_EQ(payload["result"], isP1 ? myResult : -myResult);
    EXPECT_EQ(payload.Has("tieBreaker"), myResult == 0);
    // Equal totals leave the decision to the tie breaker, which must be present in just that case.
    isWon = myResult == 0 ? payload["tieBreaker"]["winner"] == me_ : myResult > 0;

    for (const Json& chest : payload.ItemsOrNone(isP1 ? "p1chests" : "p2chests")) {
      for (const Json& prize : chest.Items()) chestChips += prize["reward"].AsInt64();
    }
  }

  std::string me_, turn_, dueEffect_;
  int extraTurn_ = 0;
  // Cards seen so far, which is why an Onlooker can follow one game and no more.
  std::set<std::string> dealt_;
};

class CardDuelTest : public StandInTest {
 protected:
  // Reads the stream from its first item with a new Onlooker, so it can be called at any point of
  // a game, finished or not.
  Onlooker Watch() {
    const TableView table = ann.Table();
    Onlooker onlooker(ann.id);
    for (const Json& item : table.events) onlooker.See(item);
    EXPECT_EQ(onlooker.bank, table.bank);
    EXPECT_EQ(onlooker.mine, table.myCards);
    EXPECT_EQ(onlooker.theirs, table.opponentCards);
    EXPECT_EQ(onlooker.isWon, table.isWon);
    return onlooker;
  }

  // Comparing the events before and after catches an action that was answered with 400 but still
  // carried out.
  void ExpectRefused(const char* action, const Json& payload) {
    const std::vector<Json> before = ann.Table().events;
    EXPECT_EQ(ann.Act(action, payload).status, 400) << action << payload.Dump();
    EXPECT_EQ(ann.Table().events, before);
  }

  TestPlayer ann = Veteran();
};

TEST_F(CardDuelTest, SeededGamesOfEveryRoomKeepTheRulesAndTheBooks) {
  std::set<std::string> seen;
  for (const int room : {1, 2, 3, 4, 5, 6, 7, 8, 100, 101, 102, 103}) {
    // Stops at the first failure, so that the trace names the room and game that broke a rule.
    for (int game = 0, round = 1; game < 8 && !HasFailure(); ++game) {
      SCOPED_TRACE(fmt::format("room {}, game {}", room, game));
      services->ChangeAccount(ann.id, [room](Account& account) { account.rooms[room].album.clear(); });
      const Account before = ann.Stored();
      services->Arrange({.bot = game % 2 ? BotStyle::Careless : BotStyle::Good});
      const Json joined = ann.Enter(room, round);
      const Json updates = ann.PlayRound();
      const Onlooker onlooker = Watch();
      const Json start = ann.Items("start").at(0);
      for (const Json& card : start["cards"].Items()) EXPECT_FALSE(ReadCard(card).IsSpecial());

      // The join answer and the final updates each hold part of the changes. A stake counts as a
      // negative amount, so adding both to the old balance gives the new one.
      const auto both = [&](const char* key) { return joined[key].AsInt64() + updates[key].AsInt64(); };
      EXPECT_EQ(ann.Stored().balance, before.balance + both("chips") + both("levelUpBonus") +
                                          both("ringBonus") + onlooker.presents + onlooker.chestChips);
      EXPECT_EQ(ann.Stored().xp, before.xp + both("xp"));
      EXPECT_EQ(ann.Stored().level, before.level + both("level"));
      for (const Json& item : ann.Table().events) seen.insert(item.StringOr("action", item.StringOr("type")));
      // A win without chips leads to the next round. A loss, or a win that paid the prize, starts
      // again at round 1.
      round = onlooker.isWon && updates["chips"] == 0 ? round + 1 : 1;
    }
  }
  // Makes sure that the seeded games really met these cards, without which the checks above would
  // prove little.
  EXPECT_THAT(seen, testing::IsSupersetOf(
                        {"wildo", "robber", "destroyCards", "fireball", "present", "chest", "detonate"}));
}

TEST_F(CardDuelTest, IllegalActionsAreRefusedAndChangeNothing) {
  // The bank opens with the ace in slot 0, the wildo in 1 and the robber in 2, and the bot will
  // take the card in slot 4.
  services->Arrange({.isPlayerFirst = true, .draws = {AceOfClubs, Wildo, Robber}, .botTakes = {4}});
  ann.Enter(1);
  // Slot 3 holds another card, 5 lies past the bank's five slots and -1 is no target.
  ExpectRefused("move", Move(AceOfClubs, 3, 0));
  ExpectRefused("move", Move(AceOfClubs, 5, 0));
  ExpectRefused("move", Move(AceOfClubs, 0, -1));
  ExpectRefused("move", Move(Robber, 2, 0));
  ExpectRefused("move", Json::Object());
  ExpectRefused("wildo", Move(AceOfClubs, 1, 0));
  ExpectRefused("detonate", Json());
  ExpectRefused("bingomove", Move(AceOfClubs, 0, 0));

  ann.Act("move", Move(Wildo, 1, 4));
  // With the wildo laid on slot 4, a wildo action is the one way on. It must name an ordinary card
  // of a real shape, and that same slot.
  ExpectRefused("move", Move(AceOfClubs, 0, 0));
  ExpectRefused("wildo", Move(Robber, 1, 4));
  ExpectRefused("wildo", Move({5, Shape::Generic}, 1, 4));
  ExpectRefused("wildo", Move(AceOfClubs, 1, 5));
  // The wildo may stand for a card that still lies in the bank, here the ace in slot 0.
  ann.Act("wildo", Move(AceOfClubs, 1, 4));
  // Now refused because the turn has passed to the bot.
  ExpectRefused("move", Move(AceOfClubs, 0, 0));

  ann.AwaitTurn();
  ExpectRefused("move", Move(AceOfClubs, 0, 4));
  ann.Act("move", Move(Robber, 2, 0));
  // The bot does not hold the ace, so the theft fails for each of its nine slots.
  for (int slot = 0; slot < 9; ++slot) ExpectRefused("robber", Move(AceOfClubs, 2, 0, slot));
  ann.PlayRound();
  Watch();
}

TEST_F(CardDuelTest, ABombReplacesItselfAndItsNeighbours) {
  // The slot of the bomb and the slots that must be replaced, with the neighbours cut off at both
  // ends of the bank.
  const std::pair<int, std::vector<int>> cases[] = {{0, {0, 1}}, {2, {1, 2, 3}}, {4, {3, 4}}};
  for (const auto& [slot, expected] : cases) {
    // The five empty draws leave the opening bank to chance. The sixth replaces the card that the
    // bot takes, so the bomb lands in the bot's chosen slot.
    services->Arrange(
        {.isPlayerFirst = false, .draws = {{}, {}, {}, {}, {}, Card{CardValue::Bomb}}, .botTakes = {slot}});
    ann.Enter(3);
    ann.AwaitTurn();
    const Json bomb = ann.Items("destroyCards").at(0);
    std::vector<int> slots;
    for (const Json& entry : bomb["destroyInfo"].Items()) slots.push_back(entry["slot"].AsInt());
    EXPECT_EQ(slots, expected);
  }
}

TEST_F(CardDuelTest, EachSideDetonatesOnceOnItsOwnTurnWhileTheBankIsFull) {
  services->Arrange({.isPlayerFirst = true, .draws = {Wildo}, .botTakes = {Arrangement::Detonate}});
  ann.Enter(103);
  // Taking the wildo leaves a gap in the bank, and with a gap there is no detonation.
  ann.Act("move", Move(Wildo, 0, 0));
  ExpectRefused("detonate", Json());
  ann.PlayGoodAction();
  // The bank is full again, but it is the bot's turn.
  ExpectRefused("detonate", Json());

  ann.AwaitTurn();
  EXPECT_EQ(ann.Act("detonate", Json()).status, 200);
  ExpectRefused("detonate", Json());
  EXPECT_EQ(ann.Items("detonate").size(), 2u);
  // The turn stays with the player after her detonation, so a new suggestion for the new bank
  // follows.
  EXPECT_EQ(ann.Table().events.back()["type"], "suggestion");
  Watch();
}

TEST_F(CardDuelTest, ADrawnRoundGoesToTheBetterThreeCards) {
  std::vector<std::optional<Card>> sevens;
  // Five opening cards and 18 replacements make 23 draws. With sevens throughout, the hands are
  // level and the tie breaker must decide. These cards repeat, so Watch, which wants each card
  // new, is not used here.
  for (int draw = 0; draw < 23; ++draw) sevens.emplace_back(Card{7, static_cast<Shape>(1 + draw % 4)});
  services->Arrange({.draws = sevens});
  ann.Enter(1);
  ann.PlayRound();

  const Json tieBreaker = ann.Items("gameEnded").at(0)["payload"]["tieBreaker"];
  const auto score = [&](const char* side) {
    const Json& cards = tieBreaker["cards"][side];
    return rules::ScoreHand({ReadCard(cards.At(0)), ReadCard(cards.At(1)), ReadCard(cards.At(2))});
  };
  EXPECT_GT(score("win"), score("lose"));
  EXPECT_EQ(ann.Table().isWon, tieBreaker["winner"] == ann.id);
}

TEST_F(CardDuelTest, TheWheelsPrizeIsOneOfItsAmountsTimesTheBetAndIsPaid) {
  std::set<Chips> prizes;
  for (int game = 0; game < 30; ++game) {
    // The bot gives up, so each game is won and pays the prize announced at its start.
    services->Arrange({.isPlayerFirst = false, .bot = BotStyle::Quitting});
    ann.Enter(4, 1, 2);
    const Json updates = ann.PlayRound();
    EXPECT_EQ(updates["chips"], ann.Items("start").at(0)["prize"]);
    prizes.insert(updates["chips"].AsInt64());
  }
  // Guards against a wheel that stops at one amount each time.
  EXPECT_GE(prizes.size(), 3u);
  EXPECT_THAT(prizes, testing::IsSubsetOf({36'000, 45'000, 60'000, 90'000, 150'000, 600'000}));
}

TEST_F(CardDuelTest, TheFirstTwoTutorialGamesDrawTheirLessonOnThePlayersTurn) {
  TestPlayer newcomer(*this, "Newcomer");
  for (const auto& [game, lesson] : {std::pair{1, Wildo}, std::pair{2, Robber}}) {
    newcomer.StartTutorial("startTutorial", game);
    newcomer.PlayRound();

    const std::vector<Json> events = newcomer.Table().events;
    const auto drawsSpecial = [](const Json& item) {
      return item.Has("payload") && item["payload"].Has("drawnCard") &&
             ReadCard(item["payload"]["drawnCard"]).IsSpecial();
    };
    // Must hold before the iterator below is used, since with no such draw there would be nothing
    // to read.
    ASSERT_EQ(std::ranges::count_if(events, drawsSpecial), 1);
    const auto draw = std::ranges::find_if(events, drawsSpecial);
    EXPECT_EQ((*draw)["turn"], newcomer.id);
    // The item right after the draw is the suggestion, which must point at the lesson's card.
    EXPECT_EQ(ReadCard(draw[1]["card"]), lesson);
    EXPECT_EQ(draw[1].Has("robberValue"), lesson == Robber);
  }
}

}  // namespace
}  // namespace server
