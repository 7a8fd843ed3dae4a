// Handling the cards at a real table: drags, the Wildo's picker, hints, and a newcomer's overlays.
#include "cards/table/card.h"
#include "cards/table/drag_handler.h"
#include "cards/table/opponent.h"
#include "cards/table/player_timer.h"
#include "cards/table/slot.h"
#include "cards/table/table_logic.h"
#include "core/session/player_prefs_names.h"
#include "drive/lobby_steps.h"
#include "drive/play.h"
#include "drive/target.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using cards::Slot;
using enum rules::Shape;

// A test first sits down, by SitDown with an arranged round or by StartInLobby and EnterRoom for a
// newcomer's guided games, and waits for the turn before it drags a card.
class CardPlay : public Journey {
 protected:
  void SitDown(const server::Arrangement& round) {
    StartInLobby(*this);
    // The round is arranged before the room is entered, so that the game that entering brings
    // follows it.
    Services().Arrange(round);
    EnterRoom(*this);
  }

  void UntilMyTurn() {
    // The turn is read from the cards themselves: each of the five bank slots must hold a card
    // that has stopped flipping and that lets itself be dragged. An empty slot counts as not yet,
    // so this also waits out the deal.
    Until(
        [] {
          for (int slot = 0; slot < 5; ++slot) {
            const Ref<cards::Card> card = Slot::CardIn(Slot::OfBank(slot));
            if (!card || card->IsFlipping() || !card->Get<cards::DragHandler>()->AllowDrag) return false;
          }
          return true;
        },
        "the player's turn");
  }

  // From the end of the first guided game, a start again and the second game, up to its robber lesson.
  void PlayOnToTheRobberLesson() {
    Restart();
    SettleInLobby(*this);
    EnterRoom(*this);
    PlayUntil(
        *this, [this] { return IsShown("RobberG"); }, "the robber");
    UntilShown("RobberStep", 3);
    Wait(1);
  }

  // An empty slot gives an empty name, which serves both to look for a free slot and to show that
  // a drag moved nothing.
  static std::string NameIn(int slot) {
    const Ref<cards::Card> card = Slot::CardIn(Slot::OfPlayer(slot));
    return card ? card->GetNode()->Name() : "";
  }
  static bool IsHandShown() { return Find<Image>("Suggestion/HandImage")->Alpha() > 0; }
};

// The dealer's introduction holds the newcomer's clock, here and on the server alike: a player who then never
// moves loses the turn as the time bank shows 0.
TEST_F(CardPlay, TheClockStandsWhileTheIntroductionCoversTheTableAndEndsTheTurnAtZero) {
  StartInLobby(*this, {.tutorialsDone = false});
  EnterRoom(*this);
  const Ref<cards::PlayerTimer> timer = Find<cards::PlayerTimer>("Player/Timer");
  UntilShown("IntroStep3", 10);
  // Time left on a clock that does not count is the sign of a turn that has been given and is
  // held.
  Until([&] { return timer->TimeLeft > 0 && !timer->IsCounting(); }, "the turn under the introduction");
  EXPECT_GE(timer->TimeLeft, timer->TurnTime - 0.1);
  UntilGone("B_NextStep", 4);
  EXPECT_TRUE(timer->IsCounting());

  // The limit adds up 20 seconds of the turn, 60 of the time bank and 3 to spare.
  Until([] { return TableLogic::Current()->IsRoundEnded(); }, "the turn's end", 20 + 60 + 3);
  EXPECT_NEAR(timer->TimeBankRemainingTime(), 0, 1);
  EXPECT_THAT(Network().RequestsTo("gameHold"), testing::SizeIs(2));
}

TEST_F(CardPlay, ANewcomerIsTaughtTheRulesTheWildoAndTheRobber) {
  StartInLobby(*this, {.tutorialsDone = false});
  EnterRoom(*this);
  UntilShown("IntroStep1");
  Wait(2.5);
  Snap("first-game-bank");
  // No tap comes before this: the first step gives way to the second by itself, within about 3.5
  // seconds of being shown.
  UntilShown("IntroStep2", 1);
  Wait(1);
  Snap("first-game-hands");
  Tap("B_NextStep");
  Wait(1);
  EXPECT_TRUE(IsShown("IntroStep3"));
  Snap("first-game-goal");
  UntilGone("B_NextStep", 2);

  PlayUntil(
      *this, [this] { return IsShown("WildoStep"); }, "the Wildo's lesson");
  Wait(1);
  Snap("first-game-wildo");
  const Ref<cards::PlayerTimer> timer = Find<cards::PlayerTimer>("Player/Timer");
  // The lesson holds the clock while it is up, and the clock must run again as soon as the lesson
  // has gone by itself.
  EXPECT_FALSE(timer->IsCounting());
  UntilGone("WildoStep", 3.1);
  EXPECT_TRUE(timer->IsCounting());
  PlayToEndPopup(*this);

  PlayOnToTheRobberLesson();
  Snap("second-game-robber");
  // The name is kept before the steal, which moves this card into the slot where the Robber is
  // dropped.
  const std::string loot = Find("RobberCard")->FirstChild()->Name();
  // Counts up past the filled slots: with cards in slots 0 to 2 the Robber goes to slot 3.
  int freeSlot = 0;
  while (!NameIn(freeSlot).empty()) ++freeSlot;
  Drag(Find("RobberG"), Slot::OfPlayer(freeSlot));
  Wait(1.5);
  Snap("second-game-steal");
  EXPECT_TRUE(IsShown("TopLayer/PickCard/PickCardArrow"));
  Tap(loot);
  EXPECT_FALSE(IsShown("RobberStep"));
  EXPECT_EQ(NameIn(freeSlot), loot);
  PlayToEndPopup(*this);
}

// Palm Bay's second guided game, played to its robber lesson in a window of each shape: the lesson's panel,
// the steal panel, the bank and any host keep clear of one another.
class RobberLesson : public CardPlay, public testing::WithParamInterface<WindowSize> {
 protected:
  void ExpectClear(const Ref<Node>& node, const std::vector<Ref<Node>>& others) {
    for (const Ref<Node>& other : others)
      EXPECT_FALSE(Overlap(node->WorldRect(), other->WorldRect()))
          << node->Path() << " covers " << other->Path();
  }
  static bool Holds(const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
  }
  static std::vector<Ref<Node>> BankCards() {
    std::vector<Ref<Node>> cards;
    // Slots that are empty are left out, so a caller gets the cards that lie in the bank at that
    // moment and must ask again after a move.
    for (int slot = 0; slot < 5; ++slot)
      if (const Ref<cards::Card> card = Slot::CardIn(Slot::OfBank(slot))) cards.push_back(card->GetNode());
    return cards;
  }
  std::string Shape() const { return fmt::format("{}x{}", GetParam().width, GetParam().height); }
};

// One height with three widths gives 16:9, 4:3 and 21:9, and the size ends the test's name.
INSTANTIATE_TEST_SUITE_P(
    , RobberLesson, testing::Values(WindowSize{1920, 1080}, WindowSize{1440, 1080}, WindowSize{2520, 1080}),
    [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

TEST_P(RobberLesson, KeepsClearOfTheCardsAndTheStealAndHidesThePrizeWhole) {
  // The size has to be set before the restart, for the client to come up in it.
  GetSettings().window = GetParam();
  Restart();
  StartInLobby(*this, {.tutorialsDone = false});
  EnterRoom(*this);
  UntilShown("IntroStep1");
  Wait(1);
  Snap("intro-" + Shape());
  // The host stands over the opponent's side, which the intro is not about, until a wider window makes room.
  const Ref<Node> host = Find("Intro/Dealer");
  ExpectClear(host, {Find("Bank"), Find("PlayerCardsContainer")});
  ExpectClear(Find("IntroStep1/SpeechBubble"), {Find("Bank"), Find("PlayerCardsContainer")});
  // Compares with 21:9 in whole numbers: 2520 x 9 equals 1080 x 21, so the widest window is
  // checked, while 1920 x 9 falls short.
  if (GetParam().width * 9 >= GetParam().height * 21) ExpectClear(host, {Find("OpponentHistory/Container")});
  UntilGone("B_NextStep", 12);
  PlayToEndPopup(*this);

  PlayOnToTheRobberLesson();
  Snap("robber-lesson-" + Shape());
  const Ref<Node> lesson = Find("RobberStep/Panel");
  std::vector<Ref<Node>> clear = BankCards();
  clear.push_back(Find("OpponentHistory/Container"));
  clear.push_back(Find("PlayerCardsContainer"));
  ExpectClear(lesson, clear);
  // The prize is hidden whole, with no edge of it showing beside the panel.
  EXPECT_TRUE(Holds(lesson->WorldRect(), Find("RoundInfo/Pill")->WorldRect()));
  for (const Ref<Node>& host : ShownMatches("Dealer")) ExpectClear(host, BankCards());

  int freeSlot = 0;
  while (!NameIn(freeSlot).empty()) ++freeSlot;
  Drag(Find("RobberG"), Slot::OfPlayer(freeSlot));
  Wait(1.5);
  Snap("robber-steal-" + Shape());
  ExpectClear(lesson, {Find("RobberPanel"), Find("PickCardArrow")});
  ExpectClear(Find("RobberPanel"), BankCards());
  for (const Ref<Node>& host : ShownMatches("Dealer")) ExpectClear(host, {Find("RobberPanel")});
}

TEST_F(CardPlay, AWildoIsTurnedByTapsAndSwipes) {
  // The first card is left open and the second is the Wildo, which thus lies in Center1.
  SitDown({.isPlayerFirst = true, .draws = {std::nullopt, CardFullValue{CardValue::Wildo, Generic}}});
  UntilMyTurn();
  Drag("Center1/WildoG", "Right4");
  Wait(1);
  Snap("wildo-open");

  Tap("B_Done");
  Wait(0.6);
  Snap("wildo-without-suit");
  EXPECT_EQ(NameIn(4), "WildoG");

  // The later suit replaces the earlier, and Lower takes one off the 13 that was tapped, which
  // makes the 12 of diamonds.
  Tap("B_Club");
  Tap("B_Diamond");
  Swipe("HorizontalScrollSnap", {-900, 0});
  Wait(1);
  Tap("Card13");
  Tap("B_Lower");
  Wait(1);
  Snap("wildo-chosen");
  Tap("B_Done");
  EXPECT_EQ(NameIn(4), "12D");
  Play(*this);
}

TEST_F(CardPlay, HintsPointTheWayUntilTheyAreSwitchedOff) {
  SitDown({.isPlayerFirst = true});
  UntilMyTurn();
  Until(IsHandShown, "the hint's hand", 3);
  Wait(2.4);
  Snap("hint");
  EXPECT_TRUE(IsShown("SlotHighlightAnimation"));

  Tap("SuggestionMark");
  // The default of -1 tells a stored 0 from a setting that was not written.
  EXPECT_EQ(Preferences::GetInt(PlayerPrefsNames::IsSuggestionsOn, -1), 0);
  Until([] { return Find("SuggestionBubble")->Scale().x == 1; }, "the bubble", 9);
  Snap("hint-bubble");
  EXPECT_FALSE(IsHandShown());

  Tap("SuggestionMark");
  Wait(0.2);
  EXPECT_TRUE(IsHandShown());
}

TEST_F(CardPlay, ADragOutOfTurnEarnsARemarkAndMovesNothing) {
  // An idle opponent who begins keeps the turn, so the drag is sure to come out of turn.
  SitDown({.isPlayerFirst = false, .bot = server::BotStyle::Idle});
  Until([] { return static_cast<bool>(Slot::CardIn(Slot::OfBank(4))); }, "the deal");
  Wait(1);
  Drag(Slot::CardIn(Slot::OfBank(2))->GetNode(), Slot::OfPlayer(0));
  Wait(0.6);
  Snap("out-of-turn");
  EXPECT_EQ(NameIn(0), "");
  EXPECT_EQ(Find<cards::Opponent>("Opponent")->TextBubble->Scale(), Vec2(1, 1));
}

}  // namespace
}  // namespace support
