// From the last ball of a Bingo game through its chests and album to the ways on.
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "drive/play.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/bingo_seat.h"

namespace support {
namespace {

using namespace bingo;

// The number means a different thing for each type: a count for boosts, an id for cards, and
// nothing for chips, whose amount is the reward.
Json PrizeOf(const char* type, int number, int reward) {
  return Json::Object({{"type", type}, {"number", number}, {"reward", reward}});
}
Json ChipsPrize(int chips) { return PrizeOf("chips", 0, chips); }
Json BoostsPrize(int count) { return PrizeOf("boosts", count, 0); }
// Each card also pays 100 chips, whether or not it is new to the album, which the totals below
// include.
Json CardPrize(int id) { return PrizeOf("cards", id, 100); }

using Chests = std::vector<std::vector<Json>>;

// The player wins with the middle row in four takes, and finds up to four chests on it.
server::Arrangement WinWith(const Chests& chests) {
  server::Arrangement round =
      KnownBingoRound({3, 11, 12, 13, 14, 15, 26, 18, 27, 28, 29, 48, 30, 41, 42, 63});
  round.bot = server::BotStyle::Losing;
  // Indexes from 0, in columns of five squares. The centre, 12, is left out because it needs no
  // ball; the other four are marked by 3, 18, 48 and 63 from the draws. The list of chests may
  // therefore hold no more than four.
  constexpr int Row[] = {2, 7, 17, 22};
  for (size_t chest = 0; chest < chests.size(); ++chest) {
    round.playerCard->chests[Row[chest]] = true;
    // Added even when the chest is empty, so that the card has as many chests as there are lists
    // of prizes.
    round.chests.push_back(Json::ArrayOf(chests[chest]));
  }
  return round;
}

class BingoRoundEnd : public Journey {
 protected:
  // Gives the player an album on the server. The first start creates the account to change, and
  // the restart makes the client take over the album, which it would otherwise not know of.
  void StartWithAlbum(std::set<int> cards, int room = 1000) {
    StartInLobby(*this);
    Services().ChangeAccount(PlayerStats::Id(), [&](server::Account& it) { it.rooms[room].album = cards; });
    Restart();
    SettleInLobby(*this);
    SwitchToBingo(*this);
  }

  // The round is arranged before the room is entered, so that the table is dealt from it. Returns
  // without waiting for the end popup, which lets a test watch the chests being opened.
  void PlayRound(const server::Arrangement& round, int room = 1000) {
    Services().Arrange(round);
    EnterBingoRoom(*this, room);
    Play(*this);
  }

  void ExpectStockAsOnServer() {
    const server::Account account = Services().FindAccount(PlayerStats::Id()).value();
    EXPECT_EQ(PlayerStats::BingoBoosts(), account.boosts);
  }

  // The second holds a card that the first has brought already, and one that was owned before.
  const Chests threeChests = {{ChipsPrize(500), BoostsPrize(3), CardPrize(7)},
                              {CardPrize(7), CardPrize(1)},
                              {BoostsPrize(2), CardPrize(2)}};

  // Adds up threeChests for a player who owned card 1. Chips are 500 plus 100 for each of the four
  // cards, repeats included, so 900; boosts are 3 + 2. Only 7 and 2 are new, which makes three
  // cards of nine, stored in the order they were found.
  void ExpectThreeChestsCredited() {
    UntilUsable("B_PlayAgain");
    EXPECT_EQ(TextOf("ChipsText"), "900");
    EXPECT_EQ(TextOf("BoostTile/Frame/BoostText"), "5");
    EXPECT_EQ(TextOf("AlbumNewItemsText"), "2");
    EXPECT_EQ(TextOf("AlbumCardsText"), "3/9");
    EXPECT_EQ(Pref("RAC1000").AsString(), "1,7,2");
    ExpectStockAsOnServer();
  }
};

TEST_F(BingoRoundEnd, OpensChestsOneByOneAndShowsTheirCardsAsNewOnce) {
  StartWithAlbum({1});
  PlayRound(WinWith(threeChests));
  UntilShown("BoardWinAnimation");
  Wait(1.2);
  Snap("bingo-win");
  EXPECT_TRUE(IsShown("PlayerSquares/BoardWinAnimation"));

  std::vector<std::string> counts;
  Until(
      [&] {
        const auto counter = Find<Text>("PrizesCountText");
        // Keeps a count only when it differs from the last one. No chest here starts with the
        // count that the one before ended on, so none is lost.
        if (counter && (counts.empty() || counts.back() != counter->GetText())) {
          counts.push_back(counter->GetText());
        }
        // The panel is also absent before the first chest, so its absence ends the wait only once
        // a count has been seen.
        return !counts.empty() && !Find("ChestPanel");
      },
      "the last chest");
  // The prizes left in each chest in turn: three in the first, then two and two.
  EXPECT_EQ(Join(counts, " "), "3 2 1 2 1 2 1");
  ExpectThreeChestsCredited();
  EXPECT_EQ(TextOf("PrizeTile/Frame/Text"), "1,500");
  Wait(1);
  Snap("bingo-game-ended");

  // The first look at the album uses up the banner of card 7. Card 1 was owned before the round
  // and never has one.
  for (const bool isNew : {true, false}) {
    TapWhenUsable("op:BingoAlbumButton.OpenAlbum");
    Wait(0.5);
    if (isNew) Snap("bingo-album-new");
    EXPECT_EQ(IsShown("9/7/AlbumCard(Clone)/NewBanner"), isNew);
    EXPECT_FALSE(IsShown("9/1/AlbumCard(Clone)/NewBanner"));
    Tap("op:BingoAlbum.Close");
  }
}

TEST_F(BingoRoundEnd, SkippingCreditsEveryChestAtOnce) {
  StartWithAlbum({1});
  PlayRound(WinWith(threeChests));
  // Skips while the first chest is still giving out its prizes; the totals must come out the same
  // as when all are watched.
  UntilShown("ChipsPrize");
  Wait(0.6);
  Snap("bingo-chest");
  Tap("op:BingoChest.SkipPressed");
  UntilGone("ChestPanel", 4);
  ExpectThreeChestsCredited();
}

TEST_F(BingoRoundEnd, TheLastCardCompletesTheAlbumAndAddsItsPrize) {
  StartWithAlbum({0, 1, 2, 3, 4, 5, 6, 7});
  // Eight of nine cards are owned and the second chest brings the last, while the first is empty
  // and must not hold up the sequence.
  PlayRound(WinWith({{}, {CardPrize(8)}}));
  UntilShown("CardsPrize");
  Wait(0.8);
  Snap("bingo-chest-card");
  UntilShown("AlbumCompletedAnimation");
  Wait(1.2);
  Snap("bingo-album-completed");
  UntilUsable("B_PlayAgain");
  EXPECT_EQ(TextOf("AlbumCardsText"), "9/9");
  // 100 for the card and 25,000 for the completed album.
  EXPECT_EQ(TextOf("ChipsText"), "25,100");
  // Eight cards had already opened the next room, so it is not announced again.
  EXPECT_FALSE(IsShown("NextRoomUnlocked"));

  Tap("B_Lobby");
  SettleInLobby(*this);
  OpenBingoRoom(*this, 1000);
  EXPECT_EQ(TextOf("AlbumCardsText"), "COMPLETED");
}

TEST_F(BingoRoundEnd, TheNextRoomIsUnlockedDownloadedAndEntered) {
  // Three cards, so that the one in the chest is the fourth, which opens room 1001.
  StartWithAlbum({0, 1, 2});
  PlayRound(WinWith({{CardPrize(5)}}));
  UntilShown("NextRoomUnlocked");
  Wait(1);
  Snap("bingo-unlocked");
  // The ways on are held back while the announcement fills the middle, and come once it has moved
  // aside.
  EXPECT_FALSE(IsShown("B_PlayAgain"));
  UntilUsable("B_PlayAgain");
  Wait(0.5);
  Snap("bingo-unlocked-aside");

  Tap("B_NextRoom");
  UntilUsable("op:BingoRoomInfoPopup.PlayGame");
  EXPECT_EQ(TextOf("BuyInText"), "COST: $4K");
  // Arranged before the tap that enters the new room, so that its round is the lost one.
  Services().Arrange({.outcome = server::Outcome::Loss});
  Tap("op:BingoRoomInfoPopup.PlayGame");
  PlayToEndPopup(*this);
  Snap("bingo-game-lost");
  EXPECT_EQ(Pref("RoomNo").AsInt(), 1001);
  EXPECT_TRUE(IsShown("LoseLook"));
  EXPECT_FALSE(IsShown("PrizeTile"));
}

TEST_F(BingoRoundEnd, ACardThatTheAlbumLacksIsReportedAndOnlyPaysItsChips) {
  ExpectError("Chest prize out of range");
  StartInBingoLobby(*this);
  // The album's ids end at 8. Card 9 is reported and not stored but still pays its 100, as card 3
  // does, hence 200 chips.
  PlayRound(WinWith({{CardPrize(9), CardPrize(3)}}));
  UntilUsable("B_PlayAgain");
  EXPECT_EQ(TextOf("ChipsText"), "200");
  EXPECT_EQ(Pref("RAC1000").AsString(), "3");
}

TEST_F(BingoRoundEnd, ALevelUpComesBeforeTheButtons) {
  StartInBingoLobby(*this);
  // The first win is not enough for a level; the second one passes it.
  PlayRound(WinWith({}));
  TapWhenUsable("B_PlayAgain");
  Services().Arrange(WinWith({}));
  UntilGone("B_PlayAgain");
  Play(*this);

  UntilShown("XpLevelText");
  EXPECT_EQ(TextOf("XpLevelText"), "1");
  EXPECT_EQ(Find("Tiles")->Size().x, 3 * 270);
  UntilShown("B_CollectLevel");
  // The level's reward has to be collected first: the buttons stay away until then, and the level
  // shown goes from 1 to 2 only afterwards.
  EXPECT_FALSE(IsShown("B_PlayAgain"));
  TapWhenUsable("B_CollectLevel");
  UntilUsable("B_PlayAgain");
  EXPECT_EQ(TextOf("XpLevelText"), "2");
}

// XP past the end of the level fills the bar once, so the ways on come as soon as ever, not after the bar has
// filled hundreds of times over.
TEST_F(BingoRoundEnd, XpPastTheLevelFillsTheBarOnce) {
  StartInBingoLobby(*this);
  // Raises the XP in every userUpdates event of a reply. Each nested value is taken out, changed
  // and set back into the one that holds it, or the reply would keep the old number. A reply
  // without events is left as it is.
  const auto pastTheLevel = [](Json& reply) {
    std::vector<Json> items = reply.ItemsOrNone("events");
    for (Json& item : items) {
      Json event = item["event"];
      if (event["type"].AsString() != "userUpdates") continue;
      Json payload = event["payload"];
      payload.Set("xp", 1e12);
      event.Set("payload", payload);
      item.Set("event", event);
    }
    if (!items.empty()) reply.Set("events", Json::Array(items));
  };
  Network().Script("gameEvent", server::Fault::EditJson(pastTheLevel), server::DirectNetwork::Always);
  PlayRound(WinWith({}));
  // The limit of 20 seconds is the real check, since a bar filling over and over would run past
  // it.
  UntilUsable("B_PlayAgain", 20);
  Snap("bingo-xp-past-the-level");
  EXPECT_EQ(TextOf("XpPercentText"), "100%");
}

TEST_F(BingoRoundEnd, ThePopupComesBackAfterTooFewChipsToPlayAgain) {
  StartInBingoLobby(*this);
  PlayRound(WinWith({}));
  UntilUsable("B_PlayAgain");
  // One chip below the 1,000 that another round costs.
  PlayerStats::Current().Balance = 999;
  Tap("B_PlayAgain");
  UntilGone("B_PlayAgain");

  TapWhenUsable("op:InsufficientBalance.Close");
  // Can be tapped only if the end popup has returned after the warning was closed.
  TapWhenUsable("B_Lobby");
  UntilScene("BingoLobby");
}

TEST_F(BingoRoundEnd, ACardRoomOpensItsChestsIntoItsOwnAlbum) {
  StartInLobby(*this, {.level = 12});
  server::Arrangement round{.isPlayerFirst = false, .outcome = server::Outcome::Win};
  // Drawn by the opponent's first move, so it is the player's.
  round.draws.resize(5);
  // The five entries before it are left blank, which puts the chest in the sixth draw.
  round.draws.emplace_back(CardFullValue{CardValue::Chest, Shape::Generic});
  round.chests = {Json::Array({CardPrize(5)})};
  Services().Arrange(round);
  EnterRoom(*this, 6);
  PlayToEndPopup(*this);

  EXPECT_TRUE(IsShown("PokerPrizeTile"));
  // Stored under this room's own key, apart from the albums of the Bingo rooms.
  EXPECT_EQ(Pref("RAC6").AsString(), "5");
  TapWhenUsable("op:BingoAlbumButton.OpenAlbum");
  Wait(0.5);
  Snap("card-album");
  EXPECT_TRUE(IsShown("9/5/AlbumCard(Clone)/NewBanner"));
}

}  // namespace
}  // namespace support
