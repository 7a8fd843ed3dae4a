// The client's side of a game against the stand-in's, with no table between them.
#include "core/events/game_events_manager.h"
#include "core/events/game_steps_manager.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "server/services.h"
#include "support/bare_core.h"

namespace core {
namespace {

// Plays whole rounds by sending back the moves that the game itself suggests. Play drains the
// event queue, React sorts the events, and Follow turns a card suggestion into actions.
class WholeGame : public support::BareCoreTest {
 protected:
  // Follows every suggestion until the round ends.
  void Play(int room) {
    SignIn();
    // Both sides start from the same amount, so a difference at the end can only come from the
    // round.
    PlayerStats::Current().Balance = ServerBalance();
    Preferences::SetInt(PlayerPrefsNames::RoomNumber, room);
    Preferences::SetInt(PlayerPrefsNames::BetMultiplier, 1);
    table = Find("Canvas")->Add<GameEventsManager>();
    table->MakeMatchEvent(room, 1);
    table->MatchQueryEvent();

    // Events are drained completely after each simulated second. The limit of 900 turns a stalled
    // game into a failed expectation instead of an endless loop.
    for (int second = 0; second < 900 && !hasEnded; ++second) {
      Pass(1);
      while (const auto event = table->TakeNextEvent()) React(*event);
    }
    EXPECT_TRUE(hasEnded);
    EXPECT_THAT(Errors(), testing::IsEmpty());
  }

  double ServerBalance() const { return services->FindAccount(PlayerStats::Id()).value().balance; }

 private:
  void React(const GameEvent& event) {
    Dispatch(
        event, [this](const SuggestionModel& hint) { Follow(hint); },
        [this](const BingoSuggestionModel& hint) {
          Send("bingomove", {.from = hint.from, .ball = hint.ball});
        },
        [this](const CardPlacement& move) {
          // The other side's cards are remembered by slot because a robber suggestion names a card
          // but not where it lies. at() throws for a slot outside 0 to 8.
          if (move.user != PlayerStats::Id()) theirCards.at(move.to) = move.card;
        },
        [this](const GameEndedEvent&) { hasEnded = true; },
        [this](const BingoGameEndedEvent&) { hasEnded = true; });
  }

  void Follow(const SuggestionModel& hint) {
    ActionPayload payload{.card = Out(hint.card), .from = hint.from, .to = hint.to};
    Send("move", payload);
    // The move goes out first; the follow-up reuses its from and to and replaces just the card. A
    // wildo is always declared the ace of spades here.
    if (hint.card.value == CardValue::Wildo) {
      payload.card = Out({CardValue::Ace, Shape::Spade});
      Send("wildo", payload);
    } else if (hint.robberValue) {
      const auto stolen = std::ranges::find(theirCards, *hint.robberValue);
      // Emptying the slot keeps a later search from finding the stolen card there again. The
      // iterator stays valid, so its distance from the start is still the slot: the fifth element
      // gives 4.
      payload.card = Out(std::exchange(*stolen, {}));
      payload.stolenFrom = static_cast<int>(stolen - theirCards.begin());
      Send("robber", payload);
    }
  }

  static CardOutModel Out(CardFullValue card) { return {card.value, static_cast<int>(card.shape)}; }

  void Send(const std::string& actionName, const ActionPayload& payload) {
    table->SendActionEvent({.user = PlayerStats::Id(),
                            .game = GameStepsManager::Shared().GameId,
                            .actionName = actionName,
                            .timeBank = 60,
                            .payload = payload});
  }

  Ref<GameEventsManager> table;
  std::array<CardFullValue, 9> theirCards;
  bool hasEnded = false;
};

TEST_F(WholeGame, OfCardsLeavesBothSidesWithTheSameBalance) {
  Play(1);
  EXPECT_EQ(PlayerStats::Current().Balance, ServerBalance());
}

// Room 1000 deals bingo. The checks are those inside Play: the round ends in time and logs no
// errors.
TEST_F(WholeGame, OfBingoIsReadToItsEnd) { Play(1000); }

}  // namespace
}  // namespace core
