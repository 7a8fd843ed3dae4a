// Whole Bingo games, played by taps and drags.
#include "bingo/table/ball.h"
#include "bingo/table/bingo_boosts.h"
#include "cards/roundend/round_end_base.h"
#include "core/session/player_stats.h"
#include "core/session/room_keys.h"
#include "drive/play.h"
#include "platform/ui/input.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/bingo_seat.h"
#include "support/server_process.h"

namespace support {
namespace {

using namespace bingo;
using server::BotStyle;
using server::Outcome;
using testing::IsEmpty;
using testing::SizeIs;

constexpr auto EndPopup = "B_PlayAgain";
constexpr auto BoostButton = "op:BingoBoosts.ButtonClicked";

class BingoGame : public Journey {
 protected:
  BingoGame() { StartInBingoLobby(*this); }

  server::TableView OnServer() { return Services().FindTable(PlayerStats::Id()).value(); }
  server::Account Account() { return Services().FindAccount(PlayerStats::Id()).value(); }

  // The mark of a winning boost is the last thing to land.
  void ExpectEnding(bool isWon) {
    Wait(3.5);
    EXPECT_EQ(OnServer().isWon, isWon);
    EXPECT_EQ(RoundEndBase::OfTable()->IsWinner, isWon);
    ExpectBingoTableAsOnServer(*this);
  }

  // Two balls that mark nothing, and then the player's turn again.
  void FillBarWith(const std::string& boost) {
    server::Arrangement round = KnownBingoRound();
    round.bot = BotStyle::Losing;
    round.boosts = {boost};
    Services().Arrange(round);
    EnterBingoRoom(*this);
    for (int take = 0; take < 2; ++take) {
      UntilBingoTurn(*this);
      Tap(fmt::format("B{}", BingoTray().back()));
    }
    UntilUsable(BoostButton);
  }
};

struct Seating {
  bool isP1;
  bool isWon;
  bool hasHelper;
};

class BingoResult : public BingoGame, public testing::WithParamInterface<Seating> {};

TEST_P(BingoResult, IsTheServersAndLeadsBackToTheMap) {
  const auto [isP1, isWon, hasHelper] = GetParam();
  if (!hasHelper) PlayerStats::Current().Promotions.clear();
  Services().Arrange({.isPlayerP1 = isP1, .outcome = isWon ? Outcome::Win : Outcome::Loss});
  EnterBingoRoom(*this);
  UntilBingoTurn(*this);
  EXPECT_EQ(IsShown("RightAnimator") || IsShown("LeftAnimator"), hasHelper);

  Play(*this);
  ExpectEnding(isWon);
  Snap(isWon ? "bingo-won" : "bingo-lost");
  PlayToEndPopup(*this);
  TapWhenUsable("B_Lobby");
  UntilScene("BingoLobby");
  SettleInLobby(*this);
  EXPECT_EQ(PlayerStats::Current().Balance, Account().balance);
  EXPECT_EQ(PlayerStats::BingoBoosts(), Account().boosts);
}

INSTANTIATE_TEST_SUITE_P(Sides, BingoResult,
                         testing::Values(Seating{true, true, true}, Seating{true, false, false},
                                         Seating{false, true, false}, Seating{false, false, true}));

class BingoBoost : public BingoGame, public testing::WithParamInterface<std::string> {};

TEST_P(BingoBoost, CostsOneAndChangesTheCard) {
  FillBarWith(GetParam());
  Tap(BoostButton);
  Wait(1);
  EXPECT_EQ(TextOf("Tooltip/Text"), "USE YOUR BOOST\nON YOUR TURN");
  UntilBingoTurn(*this);
  Snap("bingo-offer-" + GetParam());
  // A double tap.
  const Vec2 button = ReachOf(BoostButton).point;
  Input::Press(button);
  Input::Release(button);
  TapAt(button);
  Wait(0.9);
  Snap("bingo-boost-" + GetParam());
  Wait(3);

  EXPECT_THAT(Network().RequestsTo("bingoBoost"), SizeIs(1));
  EXPECT_EQ(TextOf("BoostCount"), "9");
  EXPECT_FALSE(IsShown(BoostButton));
  EXPECT_TRUE(CanTakeBall(*this));
  ExpectBingoTableAsOnServer(*this);
  const server::BingoCard card = OnServer().myCard;
  int gains = 0;
  for (int index = 0; index < BingoSquareCount; ++index) {
    const std::string square = fmt::format("PlayerSquares/{}/", index + 1);
    EXPECT_EQ(IsShown(square + "Chip"), card.coins[index]) << square;
    EXPECT_EQ(IsShown(square + "Chest"), card.chests[index]) << square;
    gains += IsShown(square + (GetParam() == "marks"   ? "MarkedBoost/Star"
                               : GetParam() == "chips" ? "Chip"
                                                       : "Chest"));
  }
  EXPECT_GE(gains, 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BingoBoost, testing::Values("marks", "chips", "chests"));

TEST_F(BingoGame, ABoostPressedWithNoStockOnlyExplainsItself) {
  Services().Grant(PlayerStats::Id(), "boosts", "0");
  PlayerStats::SetBingoBoosts(0);
  FillBarWith("marks");
  UntilBingoTurn(*this);
  Tap(BoostButton);
  Wait(1);
  EXPECT_EQ(TextOf("Tooltip/Text"), "YOU DONT HAVE BOOSTS\nGET MORE IN THE LOBBY");
  Snap("bingo-no-stock");
  UntilGone("Tooltip", 3);
  EXPECT_THAT(Network().RequestsTo("bingoBoost"), IsEmpty());
}

// A 500 that outlasts its resends reaches the bar with no status and no text: no boost was spent. The press
// is not taken again until the bar starts afresh, but the balls may be taken.
TEST_F(BingoGame, ABoostThatTheServerFailsCostsNothingAndIsAskedForOnce) {
  FillBarWith("chips");
  UntilBingoTurn(*this);
  const int stock = Account().boosts;
  ExpectError("Bingo boost error");
  AllowError("bingoBoost");
  Network().Script("bingoBoost", server::Fault::Answer(500), 10);
  Tap(BoostButton);
  Wait(2);
  const size_t sent = Network().RequestsTo("bingoBoost").size();
  Tap(BoostButton);
  Wait(1);
  EXPECT_EQ(Network().RequestsTo("bingoBoost").size(), sent);
  EXPECT_EQ(Account().boosts, stock);
  EXPECT_EQ(PlayerStats::BingoBoosts(), stock);
  EXPECT_EQ(TextOf("BoostCount"), std::to_string(stock));
  EXPECT_TRUE(IsShown(BoostButton));
  // Once the stream has brought no record after the failure, the tray is the player's again.
  Until([&] { return CanTakeBall(*this); }, "the tray", 6);
  Snap("bingo-boost-refused");
}

// However a press goes, the tray is the player's again once the boost's fate is known: when its record has
// been played, or when the stream has brought none after the answer or after the request was given up. A
// take made then is the server's.
struct BoostFate {
  std::string name;
  std::function<void(server::DirectNetwork&)> script;
  bool isFired;
  friend void PrintTo(const BoostFate& fate, std::ostream* out) { *out << fate.name; }
};

class BingoBoostFate : public BingoGame, public testing::WithParamInterface<BoostFate> {};

TEST_P(BingoBoostFate, NeitherHoldsTheTrayForGoodNorFreesItBeforeTheRecord) {
  FillBarWith("chips");
  UntilBingoTurn(*this);
  AllowError("bingoBoost");
  AllowError("Bingo boost error");
  AllowError("gameEvent");
  AllowError("no response headers");
  GetParam().script(Network());
  // The poll under way is let through first.
  Wait(3);
  const Ref<BingoBoosts> bar = BingoTable()->PlayerBoosts;
  Tap(BoostButton);
  bool isFreedEarly = false;
  Until(
      [&] {
        // The chips boost's record resets the bar.
        isFreedEarly |= CanTakeBall(*this) && bar->BoostActivationProgress == 2 && GetParam().isFired;
        return CanTakeBall(*this);
      },
      "the tray", 40);
  EXPECT_FALSE(isFreedEarly);
  EXPECT_EQ(bar->BoostActivationProgress, GetParam().isFired ? 0 : 2);
  EXPECT_EQ(OnServer().offeredBoost.empty(), GetParam().isFired);

  const size_t takes = OnServer().events.size();
  Tap(fmt::format("B{}", BingoTray().back()));
  Until([&] { return OnServer().events.size() > takes; }, "the take", 10);
  UntilBingoTurn(*this);
  ExpectBingoTableAsOnServer(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Fates, BingoBoostFate,
    testing::Values(
        // As the stand-in answers a repeat: a good answer that no record follows.
        BoostFate{"AnswerWithoutRecord",
                  [](server::DirectNetwork& network) {
                    network.Script("bingoBoost", server::Fault::Answer(200, "{}"));
                  },
                  false},
        BoostFate{"GivenUp",
                  [](server::DirectNetwork& network) {
                    network.Script("bingoBoost", server::Fault::ConnectionFailure(),
                                   server::DirectNetwork::Always);
                  },
                  false},
        // The boost fires, its answer is lost and the resends fail, while the stream is silent for longer.
        BoostFate{"FiredButAnswerLost",
                  [](server::DirectNetwork& network) {
                    network.Script("gameEvent", server::Fault::Hang(), 2);
                    network.Script("bingoBoost", server::Fault::LostReply());
                    network.Script("bingoBoost", server::Fault::Answer(500), 4);
                  },
                  true}),
    [](const testing::TestParamInfo<BoostFate>& info) { return info.param.name; });

// The server ends the game on a winning boost and would refuse a take made after it, so from the press until
// the late reply and the boost's record have come no ball can be taken, by a drag or by a tap.
TEST_F(BingoGame, NoBallCanBeTakenWhileABoostIsUnderWay) {
  // The player marks squares 11 and 10 of the third column, two balls fill the bar, and the last draw
  // before the boost brings two balls for the first column. The boost marks 13 and 14, which wins.
  server::Arrangement round =
      KnownBingoRound({11, 12, 13, 31, 32, 14, 15, 26, 27, 28, 29, 30, 41, 42, 43, 44, 45, 56, 57, 1, 2});
  round.bot = BotStyle::Losing;
  round.boosts = {"marks"};
  round.boostSquares = {13, 14};
  Services().Arrange(round);
  EnterBingoRoom(*this);
  for (const int ball : {32, 31}) {
    UntilBingoTurn(*this);
    Tap(fmt::format("B{}", ball));
  }
  for (int take = 0; take < 2; ++take) {
    UntilBingoTurn(*this);
    Tap(fmt::format("B{}", BingoTray().back()));
  }
  UntilBingoTurn(*this);
  UntilUsable(BoostButton);
  // The game's news comes late as well; the poll under way is let through first.
  Network().Script("gameEvent", server::Fault::Delay(4), server::DirectNetwork::Always);
  Wait(3);
  Network().Script("bingoBoost", server::Fault::Delay(3));
  Network().ClearRequests();

  Tap(BoostButton);
  Drag("B2", "PlayerSquares");
  Tap("B1");
  EXPECT_FALSE(CanTakeBall(*this));
  Snap("bingo-boost-holds-tray");
  Until([&] { return BingoTable()->IsRoundEnded(); }, "the boost's win", 10);
  Wait(2);

  EXPECT_THAT(Network().RequestsTo("gameAction"), IsEmpty());
  ExpectEnding(true);
}

// A ball let go over the opponent's card goes back to its place in the tray, its arrows with it after the
// move, and nothing is sent: the turn is still the player's.
TEST_F(BingoGame, ABallLetGoOutsideThePlayersCardsGoesBackToTheTray) {
  server::Arrangement round = KnownBingoRound();
  round.bot = BotStyle::Losing;
  Services().Arrange(round);
  EnterBingoRoom(*this);
  UntilBingoTurn(*this);
  const std::string ball = fmt::format("B{}", BingoTray().back());
  const Vec2 start = Find(ball)->WorldPosition();
  Network().ClearRequests();
  Drag(ball, "OpponentSquares/12");
  Wait(1.2);
  EXPECT_EQ(Find(ball)->WorldPosition(), start);
  Snap("bingo-ball-back");
  EXPECT_EQ(Find<Ball>(ball)->RightAnimator->Position(), Vec2());
  EXPECT_THAT(Network().RequestsTo("gameAction"), IsEmpty());
  Tap(ball);
  UntilGone(ball, 3);
}

TEST_F(BingoGame, MarkingAChipOrAChestWinsIt) {
  server::Arrangement round = KnownBingoRound({11, 12, 13, 1, 14, 15, 26, 27, 2});
  round.bot = BotStyle::Losing;
  round.playerCard->coins[0] = round.playerCard->chests[1] = true;
  Services().Arrange(round);
  EnterBingoRoom(*this);
  UntilBingoTurn(*this);
  Tap("B1");
  UntilShown("SourceChip1/Prize", 2);
  Wait(0.5);
  Snap("bingo-chip");
  UntilBingoTurn(*this);
  Tap("B2");
  UntilShown("SourceChest2", 2);
  Wait(2);
  EXPECT_FALSE(IsShown("PlayerSquares/1/Chip") || IsShown("PlayerSquares/2/Chest"));
  EXPECT_THAT(BingoTable()->CollectedBonuses, SizeIs(2));
}

TEST_F(BingoGame, AWonRoundLeadsToTheNext) {
  Services().ChangeAccount(PlayerStats::Id(), [](server::Account& account) {
    for (const int room : {1000, 1001, 1002}) account.rooms[room].album = {0, 1, 2, 3, 4, 5};
  });
  Services().Arrange({.outcome = Outcome::Win});
  Services().Arrange({.outcome = Outcome::Win});
  Grant("chips", "100000");
  SettleInLobby(*this);
  EnterBingoRoom(*this, 1003);
  Play(*this);
  ExpectEnding(true);
  TapWhenUsable("op:BingoGameLogic.RoundFinished");
  UntilBingoTurn(*this);
  EXPECT_EQ(OnServer().round, 2);
  Play(*this);
  ExpectEnding(true);
  UntilShown(EndPopup);
}

TEST_F(BingoGame, AnOpponentWhoLeavesForfeits) {
  Services().Arrange({.isPlayerFirst = true, .bot = BotStyle::Quitting});
  EnterBingoRoom(*this);
  Play(*this);
  UntilShown("text:FORFEITED");
  EXPECT_FALSE(CanTakeBall(*this));
  TapWhenUsable("op:BingoRoundEndManager.HideQuitPopup");
  UntilShown(EndPopup);
  ExpectEnding(true);
}

TEST_F(BingoGame, APlayerWhoNeverMovesRunsOutOfTime) {
  Services().Arrange(KnownBingoRound());
  EnterBingoRoom(*this);
  UntilBingoTurn(*this);
  UntilShown("Player/Timer/TimeBank", 25);
  TapWhenUsable("op:BingoRoundEndManager.HideQuitPopup", 65);
  UntilShown(EndPopup);
  ExpectEnding(false);
}

TEST_F(BingoGame, TheMenuShowsHowToPlay) {
  Services().Arrange(KnownBingoRound());
  EnterBingoRoom(*this);
  UntilBingoTurn(*this);
  Tap("MenuButton");
  TapWhenUsable("op:GameMenu.ShowHowToPlay");
  for (int page = 1; page < 4; ++page) TapWhenUsable("B_Next");
  EXPECT_TRUE(IsShown("text:FIRE YOUR BOOSTS"));
  Tap("op:Paging.Close");
  UntilBingoTurn(*this);
}

// What each sees of the other's card is what the other sees of it.
TEST(BingoOverHttp, TwoClientsPlayEachOther) {
  const ServerProcess server;
  Client ann({.seed = 1, .servicesUrl = server.Url()});
  Client bob({.seed = 2, .servicesUrl = server.Url(), .world = ann.GetWorld()});
  SignUp(ann, "Ann");
  SignUp(bob, "Bob");
  for (Client* client : {&ann, &bob}) {
    client->MakeCurrent();
    Preferences::SetInt(RoomKeys::GamesPlayedKeyBuilder(1000), 5);
    OpenBingoTable(*client);
  }
  for (int turn = 0; turn < 6; ++turn) {
    ann.Until([&] { return CanTakeBall(ann) || CanTakeBall(bob); }, "somebody's turn");
    EXPECT_TRUE(TakeBingoStep(CanTakeBall(ann) ? ann : bob));
  }
  ann.Wait(4);

  EXPECT_EQ(ann.TextOf("OpponentName"), "Bob");
  const std::vector<int> tray = BingoTray();
  const BingoMarks annsMarks = BingoCheck::MarksOf(BingoTable()->PlayerSquares);
  const BingoMarks bobsMarks = BingoCheck::MarksOf(BingoTable()->OpponentSquares);
  bob.MakeCurrent();
  EXPECT_EQ(BingoTray(), tray);
  EXPECT_EQ(BingoCheck::MarksOf(BingoTable()->OpponentSquares), annsMarks);
  EXPECT_EQ(BingoCheck::MarksOf(BingoTable()->PlayerSquares), bobsMarks);

  bob.Tap("MenuButton");
  bob.TapWhenUsable("op:GameMenu.ShowQuitPopup");
  bob.TapWhenUsable("ExitButton");
  ann.UntilShown("text:FORFEITED");
}

}  // namespace
}  // namespace support
