// The card table, from the opening popup to a round's result.
#include <limits>

#include "cards/table/card.h"
#include "cards/table/game_logic.h"
#include "cards/table/opponent.h"
#include "cards/table/player_timer.h"
#include "core/assets/assets_manager.h"
#include "core/events/event_manager.h"
#include "core/events/game_events_manager.h"
#include "core/events/latency_check_manager.h"
#include "core/session/player_stats.h"
#include "core/social/player_avatars.h"
#include "core/sound/sound_manager.h"
#include "drive/lobby_steps.h"
#include "drive/play.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/card_seat.h"
#include "support/journey.h"
#include "support/server_process.h"

namespace support {
namespace {

using namespace cards;
using server::Arrangement;
using server::BotStyle;
using server::Fault;
using server::Outcome;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// The winner's prize is both buy-ins: a won game brings 2000 - 1000 = 1000 chips and a lost one
// costs 1000.
constexpr double BuyIn = 1000;
constexpr double Prize = 2000;
constexpr CardFullValue WildoCard{CardValue::Wildo, Shape::Generic};
constexpr CardFullValue RobberCard{CardValue::Robber, Shape::Generic};

server::CardSlots PlayerCards() {
  // An empty slot stays empty in the result, so a comparison covers the gaps as well as the cards.
  // The nine slots are those of whichever client was called last, which matters where two clients
  // play.
  server::CardSlots cards;
  for (int slot = 0; slot < 9; ++slot) cards[slot] = CardAt("Right", slot);
  return cards;
}

// The history's cards, in the hand slots that they will be shown in.
server::CardSlots OpponentCards() {
  server::CardSlots cards;
  for (const Ref<Card>& card : Find("OpponentHistory")->GetAllBelow<Card>()) {
    cards.at(card->actualPosition) = card->FullValue();
  }
  return cards;
}

// A test begins in the lobby with the balance of that moment kept, so the gains it checks are net
// of all that it plays.
class CardTable : public Journey {
 protected:
  CardTable() {
    StartInLobby(*this);
    balanceBefore = PlayerStats::Current().Balance;
  }

  void SitDown(Arrangement arrangement) {
    Services().Arrange(std::move(arrangement));
    EnterRoom(*this);
  }

  void UntilMyTurn() {
    UntilShown("PlayerTurnIndicator");
    Wait(0.7);
  }

  // Drags a bank card into a slot, and waits until the server has taken the move.
  void Take(int from, int to) {
    // Take(2, 7) drags Center2 onto Right7. It must be called on the player's turn, since the
    // indicator's going is what tells that the move was taken.
    Drag(fmt::format("Center{}", from), fmt::format("Right{}", to));
    UntilGone("PlayerTurnIndicator");
  }

  // Changes each item of the stream that has this type, before the client reads it.
  void EditStream(std::string type, std::function<void(Json&)> edit) {
    // The script is used long after this method has returned, so it keeps its own copies of the
    // type and the edit. Calling this before SitDown lets the game's first records be edited too.
    const auto editReply = [type, edit](Json& reply) {
      std::vector<Json> items = reply.ItemsOrNone("events");
      for (Json& item : items) {
        // The edit works on a copy of the event, so the event goes back into its item and the
        // items into the reply. A reply without events passes as it is.
        Json event = item["event"];
        if (event["type"].AsString() == type) edit(event);
        item.Set("event", event);
      }
      if (!items.empty()) reply.Set("events", Json::Array(items));
    };
    Network().Script("gameEvent", Fault::EditJson(editReply), server::DirectNetwork::Always);
  }

  void LeaveByMenu() {
    TapWhenUsable("MenuButton");
    TapWhenUsable("op:GameMenu.ShowQuitPopup");
    Wait(0.5);
    Snap("table-quit");
    TapWhenUsable("ExitButton");
    UntilScene("MainMenu");
  }

  // A player without a table makes value() throw. A game that the player has quit is still found.
  server::TableView Table() { return Services().FindTable(PlayerStats::Id()).value(); }

  void ExpectTheServersCards() {
    EXPECT_EQ(PlayerCards(), Table().myCards);
    EXPECT_EQ(OpponentCards(), Table().opponentCards);
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(CardAt("Center", slot), Table().bank[slot]) << slot;
  }

  void ExpectGain(double chips) {
    EXPECT_EQ(PlayerStats::Current().Balance, balanceBefore + chips);
    EXPECT_EQ(Services().FindAccount(PlayerStats::Id())->balance, balanceBefore + chips);
  }

  double balanceBefore = 0;
};

TEST_F(CardTable, AWonGamePaysItsPrizeAndALostOneCostsItsBuyIn) {
  SitDown({.isPlayerP1 = false, .outcome = Outcome::Win});
  Wait(0.9);
  Snap("table-opening");
  UntilMyTurn();
  EXPECT_EQ(TextOf("Player/Zone/Level"), "1");
  EXPECT_EQ(TextOf("RoundNumberTitle"), "HEADS UP");
  EXPECT_EQ(TextOf("TB_PrizePoolNumber"), "PRIZE POOL: $2,000");
  Play(*this);
  ExpectTheServersCards();
  Snap("table-full");
  PlayToEndPopup(*this);
  EXPECT_TRUE(IsShown("text:YOU WON"));
  EXPECT_EQ(Pref("Room1_Wins"), Json(1));

  Services().Arrange({.isPlayerP1 = true, .outcome = Outcome::Loss});
  Tap("B_PlayAgain");
  // The old table still counts as decided, so without this wait its result could pass for the next
  // one's.
  Until([this] { return !IsRoundDecided(*this); }, "the next table");
  PlayToEndPopup(*this);
  EXPECT_FALSE(IsShown("text:YOU WON"));
  EXPECT_EQ(Pref("Room1_Wins"), Json(1));
  // One prize and two buy-ins cancel out, 2000 - 2 x 1000 = 0, which leaves the bonus for a level
  // gained on the way.
  ExpectGain(Prize - 2 * BuyIn + PlayerStats::Current().LevelUpInfo.DoubleOr("levelUpBonus"));
}

TEST_F(CardTable, ThePlayersRobberLeavesAGapThatTheOpponentFillsFirst) {
  // Two cards are drawn first, for the opponent's move and the player's. The Robber is the third:
  // it fills slot 0 of the bank, which the opponent's second take has just emptied.
  SitDown({.isPlayerFirst = false, .draws = DrawnAfter(2, RobberCard), .botTakes = {0, 0}});
  UntilMyTurn();
  Take(1, 0);
  UntilMyTurn();
  Snap("table-robber-drawn");
  const std::optional<CardFullValue> loot = CardAt("HistorySlot", 0);
  Take(0, 4);
  Wait(1);
  Snap("table-stealing");
  Tap("HistorySlot0");
  UntilShown("text:PICKS 2 CARDS");
  Wait(0.5);
  Snap("table-opponent-picks");
  EXPECT_EQ(CardAt("Right", 4), loot);
  UntilShown("text:PICKS 1 CARD");
  UntilMyTurn();
  EXPECT_FALSE(IsShown("RobberContainer"));
  // The opponent held slots 0 and 1 and lost slot 0. Its first pick fills that gap and its second
  // goes to slot 2; had the gap been passed over, slot 3 would be filled.
  EXPECT_TRUE(CardAt("HistorySlot", 0) && CardAt("HistorySlot", 2) && !CardAt("HistorySlot", 3));

  Play(*this);
  ExpectTheServersCards();
  PlayToEndPopup(*this);
}

TEST_F(CardTable, TheOpponentsRobberFreesASlotAndGivesTwoPicks) {
  // The first card drawn is the Robber. It takes the place of the card that the player moves from
  // Center2, where the opponent is set to take it.
  SitDown({.isPlayerFirst = true, .draws = DrawnAfter(0, RobberCard), .botTakes = {2}});
  UntilMyTurn();
  const std::optional<CardFullValue> taken = CardAt("Center", 2);
  Take(2, 7);
  UntilShown("text:PICK 2 CARDS");
  Wait(0.8);
  Snap("table-robbed");
  // The card that the player had just put in slot 7 is now the opponent's first, and slot 7 is
  // free again.
  EXPECT_EQ(CardAt("HistorySlot", 0), taken);
  EXPECT_FALSE(CardAt("Right", 7));

  Wait(2);
  Drag("Center0", "Right7");
  UntilShown("text:PICK 1 CARD");
  EXPECT_TRUE(CardAt("Right", 7));
  Play(*this);
  ExpectTheServersCards();
  PlayToEndPopup(*this);
}

TEST_F(CardTable, EitherSidesWildoBecomesAnOrdinaryCard) {
  // The first two cards drawn are Wildos. The player's take from slot 3 brings one for the
  // opponent, whose take from the same slot brings the other for the player.
  auto draws = DrawnAfter(0, WildoCard);
  draws.emplace_back(WildoCard);
  SitDown({.isPlayerFirst = true, .draws = draws, .botTakes = {3}});
  UntilMyTurn();
  Take(3, 0);
  Wait(0.8);
  Snap("table-wildo-drawn");
  UntilMyTurn();
  Take(3, 1);
  Wait(1);
  EXPECT_TRUE(TableLogic::Current()->playerTimer->IsCounting());
  Snap("table-wildo");
  Play(*this);
  ExpectTheServersCards();
}

// The opponent's history holds no Wildo for this record to turn, so its handling fails half way.
TEST_F(CardTable, ARecordThatCannotBePlayedIsReportedAndTheGameGoesOn) {
  ExpectError("Error in NextEvent");
  SitDown({.isPlayerFirst = true});
  UntilMyTurn();
  WildoValueSelectedEvent broken;
  broken.user = "someone else";
  broken.turn = PlayerStats::Id();
  broken.serverTime = LatencyCheckManager::ServerNow();
  broken.card = {CardValue::Ace, Shape::Heart};
  broken.drawnCard = {2, Shape::Club};
  FindAny<GameEventsManager>()->EvenetsList().emplace_front(broken);
  Play(*this);
  ExpectTheServersCards();
}

TEST_F(CardTable, TheRingRunsIntoTheTimeBankAndThenTheGameIsLost) {
  SitDown({.isPlayerFirst = false, .draws = DrawnAfter(0, WildoCard), .botTakes = {0}});
  UntilMyTurn();
  const Ref<PlayerTimer> timer = TableLogic::Current()->playerTimer;
  const Ref<AudioPlayer> warning = SoundManager::Shared().SeconderySoundPlayer;
  // Each wait lets the clock run down to the given second, so 18 left and a target of 10.5 wait
  // 7.5. The ring changes between 10.5 and 9.5 and keeps that colour at 5.1, with no warning sound
  // yet.
  for (const auto& [secondsLeft, ring] :
       {std::pair(10.5, timer->color1), {9.5, timer->color2}, {5.1, timer->color2}}) {
    Wait(timer->SecondsLeft() - secondsLeft);
    EXPECT_EQ(timer->TimerObject->GetSprite(), ring);
    EXPECT_NEAR(timer->TimerObject->Fill(), secondsLeft / 20, 0.01);
    EXPECT_FALSE(warning->IsPlaying());
  }
  // From 5.1 this leads to about 4.6 seconds, where the last colour and the warning sound must
  // have begun.
  Wait(0.5);
  EXPECT_EQ(timer->TimerObject->GetSprite(), timer->color3);
  EXPECT_TRUE(warning->IsPlaying());
  // Runs out the ring and then 10.2 seconds of the 60 in the time bank; the 49.8 left is shown
  // rounded down.
  Wait(timer->SecondsLeft() + 10.2);
  EXPECT_EQ(TextOf("Player/Timer/TimeBank/TimeBankText"), "49");
  Snap("table-time-bank");

  // The time runs out while the picker is open, which must then make way.
  Drag("Center0", "Right0");
  UntilShown("op:Wildo.DoneClicked");
  UntilUsable("op:RoundEndManager.HideQuitPopup");
  EXPECT_NEAR(timer->TimeBankRemainingTime(), 0, 1.5);
  EXPECT_FALSE(IsShown("op:Wildo.DoneClicked"));
  Wait(0.5);
  Snap("table-time-out");
  PlayToEndPopup(*this);
  ExpectGain(-BuyIn);
}

TEST_F(CardTable, AnOpponentWhoQuitsStallsOrNeverJoinsLoses) {
  AllowError("Bot failed to move");
  // Each style is a whole game from the lobby and back, and each counts as a win, hence three at
  // the end. The idle opponent is the one who loses while still at the table, so no text says that
  // it left.
  for (const BotStyle bot : {BotStyle::Quitting, BotStyle::Idle, BotStyle::Absent}) {
    SitDown({.bot = bot});
    Play(*this);
    Wait(2);
    Snap(fmt::format("table-opponent-gone-{}", static_cast<int>(bot)));
    EXPECT_EQ(IsShown("text:has left the game"), bot != BotStyle::Idle);
    PlayToEndPopup(*this);
    EXPECT_TRUE(IsShown("text:YOU WON"));
    Tap("op:GameActions.BackToLobby");
    SettleInLobby(*this);
  }
  EXPECT_EQ(Pref("Room1_Wins"), Json(3));
}

TEST_F(CardTable, TheMenuMutesExplainsAndQuits) {
  SitDown({.isPlayerFirst = true});
  UntilMyTurn();
  Back();
  TapWhenUsable("op:GameMenu.ToggleSound");
  EXPECT_TRUE(SoundManager::Shared().IsMuteSound && IsShown("SoundOff") && !IsShown("SoundOn"));
  Wait(0.5);
  Snap("table-menu");
  Tap("op:GameMenu.ShowHandRankings");
  UntilShown("text:ROYAL FLUSH");
  Wait(0.5);
  Snap("table-rankings");
  Tap("B_Close");
  UntilGone("text:ROYAL FLUSH");

  LeaveByMenu();
  ASSERT_THAT(Network().RequestsTo("gameQuit"), SizeIs(1));
  EXPECT_TRUE(Table().isOver && !Table().isWon);
  ExpectGain(-BuyIn);
}

TEST_F(CardTable, LeavingTheOpeningPopupCostsNothingEvenStraightAfterAGame) {
  SitDown({.bot = BotStyle::Quitting});
  PlayToEndPopup(*this);
  Tap("B_PlayAgain");
  UntilShown("OpeningPopup");
  LeaveByMenu();
  // The count is taken after the player has left; if it is the same 20 seconds later, the search
  // for an opponent has stopped. The one join is that of the game before.
  const size_t polls = Network().RequestsTo("matcherEvent").size();
  Wait(20);
  EXPECT_THAT(Network().RequestsTo("matcherCancelMatch"), SizeIs(1));
  EXPECT_THAT(Network().RequestsTo("matcherEvent"), SizeIs(polls));
  EXPECT_THAT(Network().RequestsTo("gameJoin"), SizeIs(1));
  ExpectGain(Prize - BuyIn);

  SettleInLobby(*this);
  SitDown({});
  UntilMyTurn();
}

TEST_F(CardTable, ALostConnectionHoldsAMoveUntilItIsBack) {
  ExpectError("ShowPopup NoConnection");
  AllowError("no response headers.");
  SitDown({.isPlayerFirst = true, .outcome = Outcome::Win});
  PlayUntil(
      *this, [] { return CardAt("HistorySlot", 2).has_value(); }, "three moves");
  UntilMyTurn();
  Network().SetReachable(false);
  // The move is made while the network is down, and has to reach the server after the return: the
  // cards are compared once the round is played out.
  ASSERT_TRUE(TakeStep(*this));
  UntilShown("text:Reconnecting");
  Wait(3);
  Snap("table-reconnecting");
  Network().SetReachable(true);
  UntilGone("text:Reconnecting");
  Play(*this);
  ExpectTheServersCards();
  PlayToEndPopup(*this);
  ExpectGain(Prize - BuyIn);
}

// The services start again from their data folder while the player is on turn. The game is gone with them:
// its stream says so and stops, the menu leads back to a lobby whose balance is the server's, and the next
// game is played.
TEST_F(CardTable, AfterAServerRestartTheMenuLeadsBackAndTheNextGameIsPlayed) {
  ExpectError("LongPollCallback error");
  AllowError("gameEvent?");
  AllowError("no response headers.");
  SitDown({.isPlayerFirst = true});
  UntilMyTurn();
  GetWorld()->RestartServices();
  Wait(3);
  LeaveByMenu();
  SettleInLobby(*this);
  EXPECT_EQ(PlayerStats::Current().Balance, Services().FindAccount(PlayerStats::Id())->balance);

  SitDown({.isPlayerFirst = true, .outcome = Outcome::Win});
  Play(*this);
  PlayToEndPopup(*this);
}

TEST_F(CardTable, ATouchOutOfTurnMakesTheOpponentSpeakOnce) {
  SitDown({.isPlayerFirst = false, .bot = BotStyle::Idle});
  UntilShown("OpponentTurnIndicator");
  Drag("Center0", "Right0");
  Wait(1);
  Snap("table-out-of-turn");
  EXPECT_TRUE(IsShown("TextBubbleText"));
  // The second drag must not bring the remark back, and neither drag may send a move to the
  // server.
  Drag("Center1", "Right0");
  Wait(2.3);
  EXPECT_FALSE(IsShown("TextBubbleText"));
  EXPECT_THAT(Network().RequestsTo("gameAction"), IsEmpty());
}

TEST_F(CardTable, WithoutBotPicturesTheOpponentHasTheAvatarOfItsJoin) {
  // The bundle is unloaded as well as deleted, since a loaded copy could still give its pictures.
  // remove returns false when there was nothing to delete, which would make the test meaningless.
  AssetsManager::Unload(AssetsNames::bots1, true);
  ASSERT_TRUE(std::filesystem::remove(AssetsManager::AssetsFolderPath() / "bots1"));
  EditStream("join", [](Json& join) { join.Set("image", 3).Set("isMale", false).Set("timeBank", 999); });
  SitDown({});
  Wait(0.5);
  Snap("table-opening-bare");
  UntilMyTurn();
  EXPECT_EQ(Find<Opponent>("Opponent")->ProfilePic->GetSprite().Name(), "WomanAvatar (3)");
  // The 999 seconds that the join offers come out as 60.
  EXPECT_EQ(TableLogic::Current()->opponentTimer->TimeBankRemainingTime(), 60);
}

TEST_F(CardTable, ASocialOpponentsPictureIsDownloadedAndShown) {
  EditStream("join", [](Json& join) { join.Set("image", "10001").Set("imageType", 2); });
  SitDown({});
  UntilShown("OpeningPopup");
  Until([] { return static_cast<bool>(Opponent::Shared().botSprite); }, "the spin to stop");
  Wait(0.6);
  Snap("table-opponent-found");
  UntilMyTurn();
  EXPECT_THAT(Network().RequestsTo("pictures/"), SizeIs(1));
  const Sprite picture = Find<Opponent>("Opponent")->ProfilePic->GetSprite();
  ASSERT_TRUE(picture);
  EXPECT_THAT(picture.Name(), testing::Not(HasSubstr("Avatar")));
}

// A stored count of games as large as a number can be is past the first room's tutorial games.
TEST_F(CardTable, AHugeCountOfGamesPlayedIsPastTheTutorialGames) {
  Preferences::SetInt("Room1_GamesPlayed", std::numeric_limits<int>::max());
  EnterRoom(*this, 1);
  UntilShown("OpeningPopup");
  Wait(3);
  EXPECT_THAT(Network().RequestsTo("startTutorial"), IsEmpty());
  EXPECT_THAT(Network().RequestsTo("matcherMatch"), SizeIs(1));
}

TEST_F(CardTable, AStartForAnotherGameDealsNothing) {
  ExpectError("Wrong game id");
  EditStream("start", [](Json& start) { start.Set("game", "another"); });
  SitDown({});
  UntilShown("OpeningPopup");
  UntilGone("OpeningPopup");
  Wait(3);
  EXPECT_FALSE(CardAt("Center", 0));
}

TEST_F(CardTable, ARepeatedStartAndABingoRecordAreSkipped) {
  int hints = 0;
  EditStream("suggestion", [&](Json& hint) {
    // The odd suggestions become a start of this same game with no cards, and the even ones a
    // bingo record. Acting on such a start could empty the table. More than two hints prove that
    // both kinds came.
    hint = ++hints % 2 ? Json::Object({{"type", "start"}, {"game", Table().gameId}, {"cards", Json::Array()}})
                       : Json::Object({{"type", "bingosuggestion"}});
  });
  SitDown({});
  Play(*this);
  EXPECT_GT(hints, 2);
  EXPECT_EQ(TextOf("TB_PrizePoolNumber"), "PRIZE POOL: $2,000");
  ExpectTheServersCards();
}

TEST(CardTableOverHttp, TwoClientsPlayEachOtherAndAgreeWithTheServer) {
  // Declared first, so it goes last: both clients are gone before the server stops. Bob is made
  // after Ada because he shares her world.
  const ServerProcess server;
  Client ada({.isEditor = true, .servicesUrl = server.Url()});
  Client bob({.seed = 2, .isEditor = true, .servicesUrl = server.Url(), .world = ada.GetWorld()});
  const std::array<Client*, 2> clients = {&ada, &bob};
  const auto both = [&](auto holds) { return std::ranges::all_of(clients, holds); };

  std::array<double, 2> before{};
  for (size_t i = 0; i < 2; ++i) {
    SignUp(*clients[i], i == 0 ? "Ada" : "Bob");
    // Past the tutorial games, which are played against a bot.
    Preferences::SetInt("Room1_GamesPlayed", 5);
    SettleInLobby(*clients[i]);
    before[i] = PlayerStats::Current().Balance;
    OpenRoom(*clients[i], 1);
  }
  for (Client* client : clients) client->Tap("op:RoomPopup.StartRound");
  // The condition is also what moves Bob: while PlayUntil plays for Ada, each check takes a step
  // for him.
  PlayUntil(
      ada,
      [&] {
        TakeStep(bob);
        return both([](Client* client) { return IsRoundDecided(*client); });
      },
      "both results", 120);

  // PlayerCards and OpponentCards read the client that was last called, so each pair must follow
  // the call that names its client. One player's hand is the other's history.
  EXPECT_EQ(ada.TextOf("OpponentName"), "Bob");
  const server::CardSlots adasCards = PlayerCards();
  const server::CardSlots bobsCardsForAda = OpponentCards();
  EXPECT_EQ(bob.TextOf("OpponentName"), "Ada");
  EXPECT_EQ(OpponentCards(), adasCards);
  EXPECT_EQ(PlayerCards(), bobsCardsForAda);

  int winners = 0;
  for (size_t i = 0; i < 2; ++i) {
    const int wins = clients[i]->Pref("Room1_Wins").AsInt();
    winners += wins;
    const double shown = PlayerStats::Current().Balance;
    // With wins of 0 or 1 this is 1000 down for the loser and 1000 up for the winner.
    EXPECT_EQ(shown, before[i] - BuyIn + wins * Prize);
    // The way back reads the balance from the server again.
    clients[i]->Tap("MenuButton");
    clients[i]->TapWhenUsable("op:GameMenu.ShowQuitPopup");
    clients[i]->UntilScene("MainMenu");
    EXPECT_EQ(PlayerStats::Current().Balance, shown);
  }
  EXPECT_EQ(winners, 1);
}

}  // namespace
}  // namespace support
