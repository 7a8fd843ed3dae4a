/*
 * Plays whole games through the client's own controls and checks what the screen shows when they
 * end: marks, prizes, medals, levels and presents. A test starts in the lobby, hands the server an
 * arrangement for the coming round, plays it, and then waits for the popups in the order in which
 * the player meets them. The arrangement has to be there before the deal, so it precedes entering
 * a room or tapping to go on. Many tests finish by returning to the lobby, where the client's
 * balance, the server's account and the label on screen must agree.
 */
#include "cards/roundend/round_end_base.h"
#include "core/events/event_manager.h"
#include "core/log/my_logger.h"
#include "core/session/lobby_services.h"
#include "core/session/player_stats.h"
#include "drive/lobby_steps.h"
#include "drive/play.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using core::MyLogger;
using core::PlayerStats;
using server::BotStyle;
using server::Outcome;

class RoundEndJourney : public Journey {
 protected:
  // A snapshot, so ask again after anything that changes the account. The result is dereferenced
  // unchecked: the server must already know the player.
  server::Account Account() { return *Services().FindAccount(PlayerStats::Id()); }
  server::TableView Table() { return *Services().FindTable(PlayerStats::Id()); }

  // The client keeps figures of its own in PlayerStats, so an account edited behind its back needs
  // the restart before the lobby shows the new values.
  void ChangePlayer(const std::function<void(server::Account&)>& change) {
    Services().ChangeAccount(PlayerStats::Id(), change);
    Restart();
    SettleInLobby(*this);
  }

  void PlayRound(int room, server::Arrangement arrangement) {
    Services().Arrange(std::move(arrangement));
    EnterRoom(*this, room);
    Play(*this);
  }

  void Look(const std::string& name, double after) {
    Wait(after);
    Snap(name);
  }

  void ExpectLobbyAgreesWithServer() {
    TapWhenUsable("text:LOBBY");
    SettleInLobby(*this);
    EXPECT_EQ(PlayerStats::Current().Balance, Account().balance);
    EXPECT_TRUE(IsShown("text:" + MyLogger::FormatNumLobbyBalance(Account().balance)));
  }

  // The marks on the table are those of the server's result, as the player sees it.
  void ExpectMarksAgreeWithServer() {
    // Expects the table as it stands once the round's result is known. For each hand exactly one
    // of the three marks may be shown, so a missing mark fails as surely as a wrong one.
    const server::TableView table = Table();
    const auto ended = std::ranges::find_if(table.events, [](const Json& event) {
      return event.Has("payload") && event["payload"].Has("handResults");
    });
    // An assertion leaves only this function, not the test that called it. It is fatal here
    // because the next line dereferences the iterator.
    ASSERT_NE(ended, table.events.end());
    const Json& results = (*ended)["payload"]["handResults"];
    for (int hand = 1; hand <= 3; ++hand) {
      // The server gives results from P1's side, so they change sign for P2. A -1 with isP1 false
      // becomes 1, and WonPlayer must be shown. Hands are numbered from 1 in node names but from 0
      // in the array.
      const int result = results.At(hand - 1).AsInt() * (table.isP1 ? 1 : -1);
      EXPECT_EQ(IsShown(fmt::format("WonPlayer{}", hand)), result > 0) << hand;
      EXPECT_EQ(IsShown(fmt::format("WonOpponent{}", hand)), result < 0) << hand;
      EXPECT_EQ(IsShown(fmt::format("TiePlayer{}", hand)), result == 0) << hand;
    }
  }
};

TEST_F(RoundEndJourney, AWinShowsTheHandsAndPaysThePrize) {
  StartInLobby(*this);
  // As P2 the player sees the server's results with their sign turned, which puts that branch of
  // ExpectMarksAgreeWithServer to use.
  PlayRound(1, {.isPlayerP1 = false, .outcome = Outcome::Win});
  UntilShown("BankDissolve");
  Look("bank-dissolve", 0.25);
  UntilShown("VsAnimation");
  EXPECT_FALSE(IsShown("SkipButton"));
  for (int slot = 0; slot < 9; ++slot) EXPECT_EQ(Find(fmt::format("Left{}", slot))->ChildCount(), 1) << slot;
  Look("vs", 0.4);
  Look("stamp", 1.0);
  Look("marks", 4.7);

  UntilUsable("B_PlayAgain");
  ExpectMarksAgreeWithServer();
  Look("won", 2);
  EXPECT_FALSE(IsUsable("MenuButton")) << "the popup's dim covers the table's menu too";
  EXPECT_EQ(TextOf("GameEnded(Clone)/Title"), "YOU WON");
  EXPECT_EQ(TextOf("TB_ContentPrize"), "$" + MyLogger::FormatNumBalance(Table().prize));
  EXPECT_EQ(TextOf("MedalsMessage"), "GET YOUR FIRST MEDAL");
  EXPECT_EQ(TextOf("MedalStatus"), "1/3 WINS");
  ExpectLobbyAgreesWithServer();
}

TEST_F(RoundEndJourney, ThreeRoundsWithSkipEndInAMedal) {
  StartInLobby(*this, {.level = 10});
  // One arrangement for each of the three rounds, handed over in advance because the rounds follow
  // one another at the same table.
  for (int round = 1; round <= 3; ++round) Services().Arrange({.outcome = Outcome::Win});
  EnterRoom(*this, 5);
  EXPECT_TRUE(Find("IntroSound"));

  Play(*this);
  UntilUsable("B_Continue");
  EXPECT_EQ(TextOf("TB_Content"), "YOU WON ROUND 1");
  Look("round-won", 1);
  Tap("B_Continue");
  UntilGone("B_Continue", 1);
  // One step more after the button has gone, so that the table has moved on before the intro sound
  // is looked for.
  Step();
  EXPECT_FALSE(Find("IntroSound"));

  Play(*this);
  UntilUsable("SkipButton");
  Wait(0.5);
  InEachWindowShape([](const WindowShape& shape) {
    // On the felt between the two columns of hands, clear of the rail below them.
    const Rect skip = Find("SkipButton")->WorldRect();
    EXPECT_GT(skip.min.x, Find("OpponentCardsFinal/Hand3Container")->WorldRect().max.x) << shape.width;
    EXPECT_LT(skip.max.x, Find("PlayerCardsContainer/Hand3Container")->WorldRect().min.x) << shape.width;
    EXPECT_GT(skip.min.y, Find("Background/Table")->WorldRect().min.y + TableRailHeight) << shape.width;
  });
  TapWhenUsable("SkipButton");
  // The short limit is the point of the check: after the skip the result has to come up without
  // the rest of the animation.
  UntilShown("text:YOU WON ROUND 2", 2.5);
  ExpectMarksAgreeWithServer();
  // Nobody taps B_Continue this time. The popup must count down and go away by itself, unlike the
  // one after round 1.
  UntilShown("text:PROCEEDING IN 1", 6);
  UntilGone("B_Continue", 2.5);

  Play(*this);
  EXPECT_EQ(Table().round, 3);
  UntilUsable("B_CollectMedal");
  Look("medal", 1);
  EXPECT_EQ(TextOf("NewMedal(Clone)/Prize"), "$40,000");
  // The pause gives the end popup time to come up wrongly. It has to wait until the medal is
  // collected.
  Wait(3);
  EXPECT_FALSE(IsShown("B_PlayAgain"));
  Tap("B_CollectMedal");
  UntilUsable("B_PlayAgain");
  Look("won-with-medal", 2.5);
  EXPECT_EQ(TextOf("MedalsCount"), "1");
  EXPECT_EQ(TextOf("MedalStatus"), "0/2 WINS");
  ExpectLobbyAgreesWithServer();
}

TEST_F(RoundEndJourney, ATieBreakerDecidesADrawEitherWay) {
  StartInLobby(*this, {.level = 20});
  PlayRound(1, {.outcome = Outcome::WinByTieBreaker});
  UntilShown("P1Cards/WinnerLocation/Won");
  Look("tie-breaker", 3.2);
  UntilShown("WinTitle");

  // Arranged before the tap, because B_PlayAgain starts the next game and its deal.
  Services().Arrange({.outcome = Outcome::LossByTieBreaker});
  TapWhenUsable("B_PlayAgain");
  UntilGone("B_PlayAgain");
  Play(*this);
  UntilShown("P2Cards/WinnerLocation/Won");
  UntilShown("LoseTitle");
  EXPECT_FALSE(IsShown("TieBreaker(Clone)"));
  ExpectLobbyAgreesWithServer();
}

TEST_F(RoundEndJourney, AMilestoneOpensTheLevelUpPopup) {
  StartInLobby(*this, {.level = 14});
  // By this formula level n begins at 50 * n * (n - 1) points: level 15 at 50 * 15 * 14 = 10500.
  // The account gets 10499, so the smallest gain from the next game reaches the milestone.
  ChangePlayer([](server::Account& account) { account.xp = 50 * 15 * 14 - 1; });
  Services().Grant(PlayerStats::Id(), "promotion", "xp");
  PlayRound(2, {.bot = BotStyle::Quitting});
  UntilUsable("B_QuitContinue");
  Look("opponent-left", 0.5);
  EXPECT_EQ(TextOf("QuitPopup/Message"), TextOf("OpponentName") + " has left the game\nYou win");
  Tap("B_QuitContinue");

  UntilShown("XpSection");
  // The star keeps the old level until the player collects the new one, and only then turns to 15.
  EXPECT_EQ(TextOf("LevelStar/LevelText"), "14");
  UntilUsable("B_CollectLevel");
  Look("level-up", 1);
  EXPECT_EQ(TextOf("NewLevel"), "15");
  Tap("B_CollectLevel");
  UntilUsable("B_PlayAgain");
  Wait(1);
  Look("after-level-up", 1.5);
  EXPECT_EQ(TextOf("LevelStar/LevelText"), "15");
  EXPECT_EQ(TextOf("MedalStatus"), "1/4 WINS");
  EXPECT_TRUE(Find<Image>("PromotionBanner2")->IsEnabled());
  ExpectLobbyAgreesWithServer();
}

TEST_F(RoundEndJourney, RateUsGivesTheScreenBackHoweverSoonItCloses) {
  struct AlwaysDue : core::RateUsService {
    bool IsNeedToShow() override { return true; }
  };
  StartInLobby(*this, {.level = 20});
  // One point short of level 21, which begins at 50 * 21 * 20 = 21000. A level-up thus falls due
  // in the same game as the rating popup, and its button must not show while that popup is open.
  ChangePlayer([](server::Account& account) { account.xp = 50 * 21 * 20 - 1; });
  Connect<core::RateUsService>(std::make_shared<AlwaysDue>());
  PlayRound(1, {.bot = BotStyle::Quitting});
  TapWhenUsable("B_QuitContinue");
  UntilShown("RateUs(Clone)");
  EXPECT_FALSE(IsShown("B_CollectLevel"));

  // Closes the popup at the first moment it is seen, by removing its node and raising the event by
  // hand. The sequence that waits for the event must still arrive at a usable B_PlayAgain.
  Find("RateUs(Clone)")->Destroy();
  core::EventManager::TriggerEvent(core::eventNames::RateUsClosed);
  Wait(2);
  EXPECT_TRUE(IsUsable("B_PlayAgain"));
}

TEST_F(RoundEndJourney, PlayAgainNeedsTheWholeBuyIn) {
  StartInLobby(*this, {.chips = 2000});
  PlayRound(1, {.outcome = Outcome::Loss});
  UntilUsable("B_PlayAgain");
  Look("lost", 2);
  EXPECT_EQ(TextOf("TB_BuyIn"), "BUY IN: $1K");
  // 2000 chips less the buy-in of 1000. The second loss takes the rest, so the third game cannot
  // be paid for.
  EXPECT_EQ(PlayerStats::Current().Balance, 1000);

  Services().Arrange({.outcome = Outcome::Loss});
  Tap("B_PlayAgain");
  // Without this wait the later TapWhenUsable could find the button of the popup that is just
  // closing and tap that.
  UntilGone("B_PlayAgain");
  Play(*this);
  TapWhenUsable("B_PlayAgain");
  UntilUsable("GetChipsButton");
  Look("too-few-chips", 0.5);
  Tap("op:InsufficientBalance.Close");
  // A player so short of chips is offered some.
  TapWhenUsable("op:PersonalOfferPopup.Close");
  UntilGone("GetChipsButton");
  TapWhenUsable("B_PlayAgain");
  TapWhenUsable("GetChipsButton");
  EXPECT_EQ(Pref("OS"), Json(1));
  // Two refused attempts have cost nothing: the balance stands at zero on both sides and has not
  // gone below it.
  EXPECT_EQ(PlayerStats::Current().Balance, 0);
  EXPECT_EQ(Account().balance, 0);
}

// A player who presses "lobby" just after "play again" plays the game that it has paid for.
TEST_F(RoundEndJourney, AFinishedTableIsLeftOnce) {
  StartInLobby(*this, {.chips = 90000});
  PlayRound(1, {.outcome = Outcome::Loss});
  UntilUsable("B_PlayAgain");
  Services().Arrange({.outcome = Outcome::Win});
  // Both taps come before the popup has gone. The first has started a new game, so the second must
  // not take the player away from it.
  Tap("B_PlayAgain");
  Tap("B_Lobby");
  UntilGone("B_PlayAgain");
  PlayToEndPopup(*this);
  EXPECT_EQ(Scene(), "Game");
  EXPECT_TRUE(Table().isWon);
}

TEST_F(RoundEndJourney, PresentsCountAsAWinEvenInALostGame) {
  StartInLobby(*this, {.level = 20});
  // Puts a counter and a stored bonus of 4500 at an ordinary table. Both have to be there after
  // the play and before the end popup comes up, since that popup reports them.
  const auto playWithPresents = [this] {
    Play(*this);
    Node::Create("PresentsCounter");
    Preferences::SetInt("PTB", 4500);
    UntilUsable("B_PlayAgain");
  };
  Services().Arrange({.outcome = Outcome::Win});
  EnterRoom(*this);
  playWithPresents();
  Look("presents-won", 3.5);
  // The label carries the game's prize alone. The 4500 from presents is not added to it.
  EXPECT_EQ(TextOf("TB_ContentPrizeWithPresent"), "$2K");

  Services().Arrange({.outcome = Outcome::Loss});
  Tap("B_PlayAgain");
  UntilGone("B_PlayAgain");
  playWithPresents();
  Look("presents-lost", 1.5);
  // The server arranged a loss, yet the title speaks of a win because of the presents. The prize
  // label stays hidden, as no prize was won.
  EXPECT_EQ(TextOf("GameEnded(Clone)/Title"), "YOU WON");
  EXPECT_EQ(TextOf("LosePosition/PresentSection/TB_Present"), "$4,500");
  EXPECT_FALSE(IsShown("TB_ContentPrizeWithPresent"));
}

TEST_F(RoundEndJourney, ARoomWithChestsEndsInTheBingoPopup) {
  StartInLobby(*this, {.level = 20});
  PlayRound(6, {.outcome = Outcome::Win});
  PlayToEndPopup(*this);
  Look("chest-room", 1);
  EXPECT_TRUE(IsShown("BingoGameEnded(Clone)"));
  ExpectLobbyAgreesWithServer();
}

// Where the game-ended popup fails to come up, its fallback controls still lead on.
TEST_F(RoundEndJourney, TheFallbackControlsLeadBackToTheLobby) {
  StartInLobby(*this);
  PlayRound(1, {.outcome = Outcome::Win});
  PlayToEndPopup(*this);
  // Announced before the call that logs it, so that the error counts as expected.
  ExpectError("RoundEndManager GameEndedPopup is null");
  // With the popup switched off, the LOBBY text tapped at the end can only be that of the fallback
  // controls.
  cards::RoundEndBase::Shared().GameEndedPopup->SetActive(false);
  cards::RoundEndBase::OfTable()->ShowControlsAfterPopup();
  Look("fallback-controls", 1);
  EXPECT_TRUE(IsUsable("op:GameActions.PlayAgain"));
  ExpectLobbyAgreesWithServer();
}

TEST_F(RoundEndJourney, ACompletedRoomPointsToTheNext) {
  StartInLobby(*this, {.level = 16, .chips = 1000000});
  // Eleven wins leave room 7 one short of completion, so a single game against a quitting opponent
  // is enough.
  ChangePlayer(
      [](server::Account& account) { account.rooms[7] = {.gamesPlayed = 11, .wins = 11, .rings = 2}; });
  PlayRound(7, {.bot = BotStyle::Quitting});
  PlayToEndPopup(*this);
  Look("completed", 2);
  EXPECT_EQ(TextOf("B_PlayAgain/Text"), "SHOW ME");
  EXPECT_FALSE(IsShown("MedalsBar"));
  Tap("B_PlayAgain");
  Until([this] { return Scene() != "Game"; }, "the way to the lobby");
  // The lobby is told which room to point to: the one after room 7.
  EXPECT_EQ(Pref("OIP"), Json(8));
}

}  // namespace
}  // namespace support
