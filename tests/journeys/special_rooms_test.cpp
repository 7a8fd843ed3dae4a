// The wheel, the cards that act by themselves, and rooms 100 to 103.
#include <cmath>
#include <numbers>

#include "cards/table/game_logic.h"
#include "cards/table/player_timer.h"
#include "core/assets/assets_manager.h"
#include "core/assets/rooms_assets_manager.h"
#include "core/config/json_loader.h"
#include "core/events/event_manager.h"
#include "core/log/my_logger.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "drive/bingo_steps.h"
#include "drive/play.h"
#include "platform/scene/canvas.h"
#include "server/services.h"
#include "support/bingo_seat.h"
#include "support/card_seat.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace cards;
using server::Arrangement;
using server::Outcome;
using testing::HasSubstr;

constexpr int BombRoom = 3;
constexpr int WheelRoom = 4;
constexpr int ChestRoom = 6;
constexpr int IceRoom = 100;
constexpr int VampireRoom = 101;
constexpr int PresentRoom = 102;
constexpr int DetonatorRoom = 103;

// Special cards have no suit. Comparisons with CardAt need the generic shape as well as the value.
constexpr CardFullValue Special(int value) { return {value, Shape::Generic}; }

// The opponent begins and takes from `slot`, into which the special card is drawn for the player's turn.
Arrangement DrawnInto(int slot, int value, Outcome outcome = Outcome::Win) {
  return {
      .isPlayerFirst = false, .outcome = outcome, .draws = DrawnAfter(0, Special(value)), .botTakes = {slot}};
}

// Each part of the node stands inside its popup's frame, in windows of every shape.
void ExpectWithinTheFrame(const std::string& path) {
  const Ref<Node> node = Find(path);
  // From 900x720, a ratio of 1.25, to 1680x720, about 2.33, on either side of the usual 1280x720.
  for (const auto& [width, height] :
       {std::pair{1280, 720}, {1152, 720}, {960, 720}, {900, 720}, {1680, 720}}) {
    SCOPED_TRACE(fmt::format("{}x{}", width, height));
    FitCanvasTo(width, height);
    // Measured anew for each window, as fitting the canvas may move or scale the frame along with
    // its contents.
    const Rect frame = node->Parent()->Child("Frame")->WorldRect();
    for (const Ref<Node>& part : node->Children()) {
      const Rect rect = part->WorldRect();
      EXPECT_TRUE(frame.Contains(rect.min) && frame.Contains(rect.max)) << part->Name();
    }
  }
  // Puts the usual window back, so that the steps and pictures after this check do not depend on
  // the last shape tried.
  FitCanvasTo(1280, 720);
}

// Asks for the bundle and version that the current configuration names. A room missing from the
// configuration answers false, just like one not yet downloaded.
bool IsRoomDownloaded(int number) {
  for (const auto& room : RunState<Configuration>().RoomConfig) {
    if (room->Room == number)
      return RoomsAssetsManager::IsDownloaded(room->NeededBundle, room->NeededBundleVersion);
  }
  return false;
}

class SpecialRooms : public Journey {
 protected:
  // Done in the constructor, so that each test here, and in the parameterised suite below, begins
  // in the lobby with chips enough for several games.
  SpecialRooms() { StartInLobby(*this, {.level = 14, .chips = 2'000'000}); }

  void SitDown(int room, Arrangement round) {
    Services().Arrange(std::move(round));
    EnterRoom(*this, room);
  }

  // Waits for the old popup's button to go. Otherwise the next wait for the end popup could be met
  // by the one that is closing.
  void PlayAgain(Arrangement round) {
    Services().Arrange(std::move(round));
    Tap("B_PlayAgain");
    UntilGone("B_PlayAgain");
  }

  // The bank is closed while cards act and are replaced. Comparing it with the server's makes
  // sense only once it has opened again.
  void UntilBankOpens() {
    Until([] { return Find<GameLogic>("Canvas")->IsBankOpen(); }, "the bank to open");
  }

  void Look(const std::string& target, double seconds, const std::string& picture) {
    UntilShown(target);
    Wait(seconds);
    Snap(picture);
  }

  server::TableView Table() { return Services().FindTable(PlayerStats::Id()).value(); }

  // Searches each event's JSON text, so the pair is found at whatever depth it lies, and an event
  // counts once however often it holds the pair. The pattern has no space after the colon and fits
  // string values only.
  int CountItems(std::string_view key, std::string_view value) {
    return std::ranges::count_if(Table().events, [&](const Json& item) {
      return item.Dump().find(fmt::format(R"("{}":"{}")", key, value)) != std::string::npos;
    });
  }

  void ExpectTheServersBank() {
    // Empty slots are compared too: both sides must then hold no card.
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(CardAt("Center", slot), Table().bank[slot]) << slot;
  }

  // What came before has neither eaten into the turn nor kept its ring waiting.
  void ExpectAFreshTurn() {
    Wait(2);
    // Accepts 17.3 to 19.7 seconds left. A turn whose time ran on during an animation falls below
    // that, and a ring still waiting to start stands above it.
    EXPECT_NEAR(TableLogic::Current()->playerTimer->TimeLeft, 18.5, 1.2);
  }
};

TEST_F(SpecialRooms, TheWheelSpinsToThePrizePoolBeforeTheDeal) {
  SitDown(WheelRoom, {.isPlayerFirst = true, .wheelPrize = 75000});
  Look("WheelOuter", 0.9, "wheel");
  Until([] { return Find<Image>("StaticTop/Selected")->IsEnabled(); }, "the wheel to stop");
  Wait(0.8);
  Snap("wheel-stopped");
  // At rest the pointer stands well inside the prize's wedge, never on the line between two.
  const Vec2 hub = Find("Wheel")->WorldPosition();
  const Vec2 pointer = Find("StaticTop/Pointer")->WorldPosition() - hub;
  // No two directions are further apart than 180 degrees, so the first label always replaces this
  // value.
  double nearest = 180;
  for (int wedge = 1; wedge <= 16; ++wedge) {
    const Vec2 label = Find(fmt::format("Prize{}", wedge))->WorldPosition() - hub;
    // The cross product over the dot product gives the signed angle from the pointer to the label,
    // between -pi and pi. It needs no care for wrapping round, and the lengths of the two vectors
    // cancel out.
    const double degrees =
        std::atan2(pointer.x * label.y - pointer.y * label.x, pointer.x * label.x + pointer.y * label.y);
    nearest = std::min(nearest, std::abs(degrees) * 180 / std::numbers::pi);
  }
  // Sixteen wedges take 22.5 degrees each, so a wedge's edge lies 11.25 from its label. The limit
  // of 5.625 keeps the pointer in the inner half.
  EXPECT_LT(nearest, 22.5 / 4);
  // The wheel comes before the deal, so the bank must still be empty.
  EXPECT_FALSE(CardAt("Center", 0));
  const std::string prize = MyLogger::FormatNumBalance(Table().prize);
  // Wedges 8 and 16 are eight apart, 8 * 22.5 = 180 degrees, and so face each other. The one
  // further to the right is the one at the pointer, and it has to show the server's prize.
  EXPECT_EQ(
      TextOf(Find("Prize8")->WorldPosition().x > Find("Prize16")->WorldPosition().x ? "Prize8" : "Prize16"),
      prize);

  UntilBankOpens();
  EXPECT_THAT(TextOf("TB_PrizePoolNumber"), HasSubstr(prize));
  ExpectAFreshTurn();
  PlayToEndPopup(*this);
}

TEST_F(SpecialRooms, TheWheelSpinsAtTheBingoTable) {
  Services().ChangeAccount(PlayerStats::Id(), [](server::Account& account) {
    for (const int room : {1000, 1001}) account.rooms[room].album = {0, 1, 2, 3, 4, 5};
  });
  Grant("chips", "100000");
  SettleInLobby(*this);
  SwitchToBingo(*this);
  // Arranged before the room is entered, as the wheel turns to its prize ahead of the first turn.
  Services().Arrange({.isPlayerFirst = true, .wheelPrize = 200000});
  EnterBingoRoom(*this, 1002);
  Look("WheelOuter", 4.6, "wheel-bingo");
  // Wedge 2 has to rest far to the right of the hub. This checks the stopping place by one label,
  // where the test above measures angles.
  EXPECT_GT(Find("Prize2")->WorldPosition().x, Find("Wheel")->WorldPosition().x + 290);
  UntilBingoTurn(*this);
  EXPECT_FALSE(IsShown("WheelOuter"));
  ExpectAFreshTurn();
  ExpectBingoTableAsOnServer(*this);
}

TEST_F(SpecialRooms, ABombBlowsUpItsSlotAndItsNeighbours) {
  // Both ends and the middle of the bank: an end slot has one neighbour and the middle has two.
  for (const int slot : {0, 2, 4}) {
    const Arrangement round = DrawnInto(slot, CardValue::Bomb, Outcome::Loss);
    // Only the first round enters the room. The others go on at the same table from its end popup.
    slot == 0 ? SitDown(BombRoom, round) : PlayAgain(round);
    Look("BombCardAnimation(Clone)", 0.9, "bomb");
    Look(fmt::format("Center{}/ExplosionMiddle(Clone)", slot), 0.36, "bomb-blast");
    for (int other = 0; other < 5; ++other) {
      // Looked at between the blast and the refill. Slot 0 empties 0 and 1, slot 2 empties 1 to 3,
      // slot 4 empties 3 and 4, and the others keep their cards.
      EXPECT_EQ(CardAt("Center", other).has_value(), std::abs(other - slot) > 1) << slot << " " << other;
    }
    UntilBankOpens();
    ExpectTheServersBank();
    ExpectAFreshTurn();
    PlayToEndPopup(*this);
  }
}

TEST_F(SpecialRooms, AChestFliesToItsWinnerAndIsOpenedAfterTheGame) {
  SitDown(ChestRoom, DrawnInto(3, CardValue::Chest));
  Until([] { return CardAt("Center", 3) == Special(CardValue::Chest); }, "the chest");
  // Holds on to the chest's own node, because it soon leaves the slot. A later search under
  // Center3 would find the card that replaces it.
  const Ref<Node> chest = Find("Center3")->GetBelow<Card>()->GetNode();
  Wait(1.2);
  Snap("chest");
  UntilBankOpens();
  // The round is arranged as a win, so the chest must have come to rest at the player's side.
  EXPECT_NEAR(chest->WorldPosition().x, Find("Player")->WorldPosition().x, 1);
  ExpectTheServersBank();
  Play(*this);
  UntilShown("ChestPanel");
  PlayToEndPopup(*this);
}

class EachSpecialRoom : public SpecialRooms, public testing::WithParamInterface<int> {};

TEST_P(EachSpecialRoom, IsDownloadedPlayedAndPlayedAgain) {
  const std::string scene = fmt::format("Room{}", GetParam());
  const auto isDownloaded = [number = GetParam()] { return IsRoomDownloaded(number); };
  // The room must start out absent, or the check after OpenRoom would prove nothing about the
  // download.
  EXPECT_FALSE(isDownloaded());
  OpenRoom(*this, GetParam());
  EXPECT_TRUE(isDownloaded());
  Snap(scene + "-popup");
  EXPECT_EQ(IsShown("VampireHost"), GetParam() == VampireRoom);
  if (GetParam() == VampireRoom) ExpectWithinTheFrame("VampireHost");
  Tap("op:RoomPopup.StartRound");
  UntilScene(scene);
  EXPECT_TRUE(Find("IntroSound"));
  // Stops once fewer than five of the player's places are empty, which gives a picture of a table
  // partly filled.
  PlayUntil(
      *this, [this] { return std::ranges::count(Table().myCards, std::optional<CardFullValue>()) < 5; },
      "half a round");
  Snap(scene);
  Play(*this);
  Look("BankDissolve", 0.5, scene + "-dissolve");
  UntilShown("HistoryHide");
  Look("VsAnimation/Badge", 0.4, scene + "-vs");
  PlayToEndPopup(*this);

  // An empty arrangement leaves the round to the defaults. What matters here is that the new game
  // stays in the room's own scene.
  PlayAgain({});
  EXPECT_EQ(Scene(), scene);
  PlayToEndPopup(*this);
  Tap("op:GameActions.BackToLobby");
  SettleInLobby(*this);
  EXPECT_EQ(PlayerStats::Current().Balance, Services().FindAccount(PlayerStats::Id())->balance);
}

// Range leaves out its upper end, hence the + 1: the rooms are 100, 101, 102 and 103. Each test's
// name ends in its room number.
INSTANTIATE_TEST_SUITE_P(, EachSpecialRoom, testing::Range(IceRoom, DetonatorRoom + 1),
                         testing::PrintToStringParamName());

// A downloaded room whose scene is damaged: the transition tells the player and leads back, at no cost, and
// the room downloads its bundles afresh at the next tap.
TEST_F(SpecialRooms, ARoomWhoseSceneIsDamagedIsDownloadedAgain) {
  // Opening the room downloads it. The popup is then closed, since the damage is to be found at a
  // later start.
  OpenRoom(*this, DetonatorRoom);
  Tap("op:RoomPopup.ClosePopup");
  const FilePath bundle = AssetsManager::AssetsFolderPath() / "room103";
  // Only the scene inside the bundle is spoiled. The room still counts as downloaded, so the fault
  // comes to light in the transition and not in the lobby.
  Restart([&] { SpoilEntry(bundle, "Room103.scene"); });
  SettleInLobby(*this);
  const int64_t balance = Services().FindAccount(PlayerStats::Id())->balance;

  // This error has to occur, while the two allowed ones below may or may not.
  ExpectError("Transition cannot build the table");
  AllowError("cannot be loaded");
  AllowError("SomethingHappend");
  OpenRoom(*this, DetonatorRoom);
  Tap("op:RoomPopup.StartRound");
  UntilScene("Transition");
  TapWhenUsable("op:ExitGame.Restart");
  SettleInLobby(*this);
  // The failed start has also forgotten the download. That is why SitDown can fetch the bundle
  // again below and reach the scene.
  EXPECT_FALSE(IsRoomDownloaded(DetonatorRoom));
  EXPECT_EQ(Services().FindAccount(PlayerStats::Id())->balance, balance);

  SitDown(DetonatorRoom, {.isPlayerFirst = true});
  EXPECT_EQ(Scene(), "Room103");
  UntilBankOpens();
}

TEST_F(SpecialRooms, AFireballThawsItsNeighboursForAWhile) {
  // The opacity of the ice over a card: 1 is frozen solid, close to 0 is thawed.
  const auto ice = [](int slot) {
    return Find(fmt::format("Center{}", slot))->GetBelow<Card>()->Child<Image>("Frozen")->GetColor().a;
  };
  SitDown(IceRoom, {.isPlayerFirst = true, .draws = DrawnAfter(0, Special(CardValue::Fireball))});
  UntilBankOpens();
  Wait(15.5);
  // The player begins, and the fireball is first in the draw, so it lands in the slot emptied
  // here. Its neighbours are slots 0 and 2; slot 3 lies out of reach.
  Drag("Center1", "Right0");
  Look("ExplosionMiddle(Clone)", 1.45, "fireball");
  EXPECT_LT(ice(0), 0.05);
  EXPECT_LT(ice(2), 0.05);
  EXPECT_EQ(ice(3), 1);
  Wait(1);
  // The ice is on its way back. The check asks only for more than in the thaw, as it need not be
  // solid yet.
  EXPECT_GT(ice(0), 0.05);
  ExpectTheServersBank();
}

TEST_F(SpecialRooms, TheVampireHasNoFuse) {
  // In this room the bomb's card value stands for the vampire, so the same arrangement serves for
  // both.
  SitDown(VampireRoom, DrawnInto(2, CardValue::Bomb));
  Until([] { return CardAt("Center", 2) == Special(CardValue::Bomb); }, "the vampire");
  Wait(1.5);
  Snap("vampire");
  EXPECT_FALSE(Find("BombCardAnimation(Clone)"));
  // The short limit holds the blast to its time: it comes without the bomb's fuse animation before
  // it.
  UntilShown("ExplosionMiddle(Clone)", 0.7);
  UntilBankOpens();
  ExpectTheServersBank();
}

TEST_F(SpecialRooms, PresentsAddUpOverTheRoundsAndShowAfterAWonOrLostGame) {
  const auto total = [] {
    return static_cast<double>(Preferences::GetInt64(PlayerPrefsNames::PresentsTotalBonus));
  };
  const auto chips = [this] { return Services().FindAccount(PlayerStats::Id())->balance; };
  // Answers what the server paid for it.
  const auto collect = [&] {
    Until([] { return CardAt("Center", 0).has_value(); }, "the deal");
    // Read only after the deal, when the buy-in has already been taken. Read earlier, the
    // difference would mix the buy-in with the present's chips.
    const double before = chips();
    Look("Prize/PrizeText", 0.5, "present");
    Look("PresentChipsCollecting(Clone)", 1.3, "present-flying");
    UntilBankOpens();
    ExpectTheServersBank();
    ExpectAFreshTurn();
    Wait(1.5);
    EXPECT_EQ(TextOf("PrizeCounter"), "$" + MyLogger::FormatNumBalance(total()));
    return chips() - before;
  };

  SitDown(PresentRoom, DrawnInto(1, CardValue::Present));
  double paid = collect();
  Play(*this);
  // The second round's present has to be arranged before B_Continue brings the deal.
  Services().Arrange(DrawnInto(4, CardValue::Present));
  TapWhenUsable("B_Continue");
  UntilGone("B_Continue");
  paid += collect();
  // The stored total runs across the rounds of one game and equals what the server paid for both
  // presents.
  EXPECT_EQ(total(), paid);
  PlayToEndPopup(*this);
  Snap("presents-won");
  EXPECT_EQ(TextOf("TB_Present"), "$" + MyLogger::FormatNumLeaderboard(paid));

  // The second present of this game is drawn for the opponent.
  Arrangement lost = DrawnInto(1, CardValue::Present, Outcome::Loss);
  lost.draws.emplace_back(Special(CardValue::Present));
  PlayAgain(lost);
  // Assigned, not added: a new game starts its total afresh, and the first game's presents must
  // not show in its popup.
  paid = collect();
  PlayToEndPopup(*this);
  // The server has recorded the opponent's present as well, yet the popup below may show only what
  // the player was paid.
  EXPECT_EQ(CountItems("type", "present"), 2);
  EXPECT_EQ(TextOf("LosePosition/PresentSection/TB_Present"), "$" + MyLogger::FormatNumLeaderboard(paid));
}

TEST_F(SpecialRooms, EachSideDetonatesTheBankOnce) {
  // The opponent's first move is its detonator in place of a card, so both sides use theirs within
  // one game.
  SitDown(DetonatorRoom, {.isPlayerFirst = true, .botTakes = {Arrangement::Detonate}});
  Look("Ballon1", 1, "detonator-host");
  UntilBankOpens();
  TapWhenUsable("B_Detonate");
  Look("Question", 0.4, "detonator-question");
  // Declining must leave the detonator unused, since the lever has to bring the question up again.
  Tap("B_No");
  TapWhenUsable("B_Lever");
  // Taken before the answer, to show afterwards that the whole bank has been dealt anew.
  const auto bankBefore = Table().bank;
  TapWhenUsable("B_Yes");
  // The bank closes with the tap itself, so no card can be taken while the detonation is on its
  // way.
  EXPECT_FALSE(Find<GameLogic>("Canvas")->IsBankOpen());
  Look("ExplosionTop(Clone)", 0.2, "detonation");
  UntilBankOpens();
  EXPECT_NE(Table().bank, bankBefore);
  ExpectTheServersBank();
  EXPECT_FALSE(Find("RightBomb") || IsUsable("B_Lever") || IsUsable("B_Detonate"));

  Wait(0.5);
  // Taking a card hands the turn to the opponent, whose detonation then removes the other bomb.
  Drag("Center0", "Right0");
  UntilGone("LeftBomb");
  UntilBankOpens();
  ExpectTheServersBank();
  PlayToEndPopup(*this);
  EXPECT_EQ(CountItems("action", "detonate"), 2);
  EXPECT_FALSE(Find("Additions"));

  // A new game brings the player's detonator back, but the host does not explain it a second time.
  PlayAgain({.isPlayerFirst = true});
  UntilBankOpens();
  EXPECT_FALSE(IsShown("Host"));
  UntilUsable("B_Detonate", 0.1);
}

TEST_F(SpecialRooms, TheDetonatorsHostTalksBesideHerAndCoversNothingThePlayerNeeds) {
  SitDown(DetonatorRoom, {.isPlayerFirst = true});
  UntilShown("Ballon1");
  // A balloon still growing would measure too small and could seem to cover nothing.
  Until([] { return Find("Ballon1")->Scale().x == 1; }, "the first balloon to open");
  InEachWindowShape([](const WindowShape& shape) {
    const Rect host = Find("Tutorial/Host")->WorldRect();
    const Rect bubble = Find("Ballon1/SpeechBubble")->WorldRect();
    for (const char* needed : {"OpponentHistory/Container", "RoundNumberTitle", "PlayerCardsContainer",
                               "Bank", "OpponentLever/Box", "PlayerLever/Box", "B_Detonate"}) {
      EXPECT_FALSE(Overlap(bubble, Find(needed)->WorldRect())) << shape.width << ": " << needed;
    }
    // The box around the number is measured, not just the text in it.
    const Rect prize = Find("TB_PrizePoolNumber")->Parent()->WorldRect();
    EXPECT_FALSE(Overlap(bubble, prize)) << shape.width;
    EXPECT_FALSE(Overlap(host, prize)) << shape.width << ": the cards in her hand";
    // Beside her, within her height, wherever the window puts her floor.
    EXPECT_NEAR(bubble.min.x, host.max.x, 60) << shape.width;
    EXPECT_TRUE(bubble.min.y > host.min.y && bubble.max.y < host.max.y) << shape.width;
    EXPECT_GT(Find("B_Detonate")->WorldRect().min.y,
              Find("Background/Table")->WorldRect().min.y + TableRailHeight)
        << shape.width;
  });
}

// What lies in the near corners of the table stands in the window's, however wide or tall it is.
TEST_F(SpecialRooms, TheCornersDecorationsKeepToTheWindowsCorners) {
  SitDown(VampireRoom, {.isPlayerFirst = true});
  UntilBankOpens();
  InEachWindowShape([](const WindowShape& shape) {
    const Rect window = CanvasRect();
    const Rect left = Find("Corner1")->WorldRect();
    const Rect right = Find("Corner2")->WorldRect();
    EXPECT_NEAR(left.min.x, window.min.x, 1) << shape.width;
    EXPECT_NEAR(right.max.x, window.max.x, 1) << shape.width;
    EXPECT_NEAR(left.min.y, window.min.y, 1) << shape.width;
    EXPECT_NEAR(right.min.y, window.min.y, 1) << shape.width;
  });
}

TEST_F(SpecialRooms, TheLeverIsLockedOutOfTurnAndWhileAPickIsPending) {
  SitDown(DetonatorRoom, DrawnInto(2, CardValue::Robber));
  UntilShown("OpponentTurnIndicator");
  EXPECT_FALSE(IsUsable("B_Lever"));
  // Opens the question and leaves it unanswered. Taking the Robber next must put the question away
  // and lock the lever until the steal is done.
  TapWhenUsable("B_Lever");
  Wait(0.6);
  Drag("Center2", "Right0");
  Look("RobberPrompt", 0.6, "detonator-steal");
  EXPECT_FALSE(IsShown("Question") || IsUsable("B_Lever"));
  // While the steal is pending, the detonators stand before the opponent's cards among the
  // canvas's children. After it they are found in TopLayer again.
  EXPECT_LT(Find("Canvas/Additions")->SiblingIndex(), Find("OpponentHistory")->SiblingIndex());
  PlayUntil(
      *this, [] { return !GameLogic::IsPlayerTurn(); }, "the steal");
  EXPECT_TRUE(Find("TopLayer/Additions"));
  PlayToEndPopup(*this);
}

TEST_F(SpecialRooms, TheDetonatorGoesOffByItselfOnlyAsThePlayersTurnBegins) {
  // Repeats the event 150 times, then answers how many detonations the server has recorded so far.
  // The count runs on from call to call: 0, 0 and then 1.
  const auto announceTurns = [this](const std::string& hasTurnEnded) {
    for (int turn = 0; turn < 150; ++turn)
      EventManager::TriggerEvent(eventNames::SetPlayerTurn, {hasTurnEnded});
    // Gives a detonation time to reach the server before the events are counted.
    Wait(0.5);
    return CountItems("action", "detonate");
  };
  SitDown(DetonatorRoom, {.isPlayerFirst = true});
  Wait(1);
  // Fatal, because the next check is about announcements outside the player's turn and would mean
  // nothing within it.
  ASSERT_FALSE(GameLogic::IsPlayerTurn());
  EXPECT_EQ(announceTurns("True"), 0);
  UntilBankOpens();
  EXPECT_EQ(announceTurns("False"), 0);
  // It takes both the player's turn and the "True". Even then the many announcements set off a
  // single detonation.
  EXPECT_EQ(announceTurns("True"), 1);
  UntilBankOpens();
  ExpectTheServersBank();
}

}  // namespace
}  // namespace support
