// One round between two seats: joins, the event stream, the clocks, bots and the way out. The games add
// their rules to it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "server/backend.h"
#include "server/games/seat.h"

namespace server {

// An index into the seats. Side 0 asked first, and is always a player.
using Side = int;
constexpr Side Other(Side side) { return 1 - side; }

struct TableSetup {
  std::string id;
  std::array<Seat, 2> seats;
  bool isTutorial = false;
  double turnSeconds = TurnSeconds;
  Arrangement plan;
};

// A legal action of the side on turn, and how much it seems to be worth to that side.
struct Option {
  std::string actionName;
  Json payload;
  double worth = 0;
  // When it is the best, no attentive player would miss it.
  bool isObvious = false;
};

class Table {
 public:
  Table(Backend& backend, TableSetup setup);
  virtual ~Table() = default;

  const std::string& Id() const { return id_; }
  std::optional<Side> SideOf(const std::string& playerId) const;
  const Seat& SeatAt(Side side) const { return seats_[side]; }
  bool IsTutorial() const { return isTutorial_; }
  bool IsOver() const { return winner_.has_value(); }
  // Long enough after its end for every client to have read it.
  bool IsStale() const;

  Json Join(Side side);
  // Nothing while there is no news.
  std::optional<Json> EventsAfter(Side side, int offset);
  // Throws a Refusal, before changing anything, for an illegal action.
  void Act(Side side, const Json& body);
  virtual void Boost(Side) { throw Refusal("This game has no boosts"); }
  // The cause is "force", or "Did not join" for a side that has not.
  void Leave(Side side);
  // In a tutorial game a tip that covers the board stops the side's clock until it goes. `change` counts the
  // client's reports, so that a late repeat of an older one is ignored.
  void Hold(Side side, bool isHeld, int change);
  void Tick();

  TableView View(Side side) const;

 protected:
  // The start item's own keys, and how long the client takes to deal them out.
  virtual Json Deal() = 0;
  virtual double DealSeconds() const = 0;
  virtual std::vector<Option> Options() const = 0;
  virtual void Play(const std::string& actionName, const Json& payload) = 0;
  // The item that advises this option, if the client shows one for it.
  virtual std::optional<Json> Suggestion(const Option& option) const = 0;
  // Lets the bot on turn do something ahead of its move. Returns the seconds that it takes, or 0.
  virtual double PlayBotExtra() = 0;
  // The keys that the round's last item needs to hand over chests.
  virtual void AddChests(Json& /*payload*/) const {}
  virtual void Describe(Side side, TableView& view) const = 0;

  const Ticket& TicketOf(Side side) const { return seats_[side].ticket; }
  const Room& Rules() const { return *TicketOf(0).room; }
  bool IsLastRound() const { return TicketOf(0).IsLastRound(); }
  bool IsRunning() const { return isStarted_ && !IsOver(); }
  Side Turn() const { return turn_; }
  Side P1() const { return p1_; }
  // The side that a test wants to win.
  std::optional<Side> ArrangedWinner() const;
  RandomSource& Random() const { return backend_.random; }

  // Stops the clock of the side on turn. The next one starts once the animations have played.
  void PassTurn(Side next, double animationSeconds);
  // How long a client takes to replay the move of the side on turn, if one is watching.
  double Replay(double seconds) const { return seats_[Other(turn_)].bot ? 0 : seconds; }
  // Adds "turn" (nobody, for the round's last move) and "serverTime".
  void StampTurn(Json& item, bool isLastMove = false) const;
  void Announce(const Json& item);
  // Works out the best move of the player on turn, and suggests it.
  void Advise();

  void WinPrizes(Side side, const Json& prizes);
  // Credits the chest and returns its prizes.
  Json WinChest(Side side);
  // `payload` gains "p1", "p2" and the chests.
  void EndRound(Side winner, Json item, Json payload);

  Backend& backend_;
  Arrangement plan_;

 private:
  void Introduce(Side side);
  void StartIfReady();
  void Quit(Side side, const char* cause);
  void Settle(Side side);
  void MoveBot();
  Option ChooseForBot(BotStyle style);
  std::vector<Option> ArrangedBotOptions();
  void LetBotThink(DateTime from);
  // How long the side's clock has been held since this turn's clock started.
  double HeldSeconds(Side side) const;

  std::string id_;
  std::array<Seat, 2> seats_;
  bool isTutorial_;
  double turnSeconds_;
  Side p1_;
  Side turn_;
  DateTime seated_;
  bool isStarted_ = false;
  DateTime clockStart_;
  DateTime botMoves_;
  std::optional<Option> advice_;
  std::optional<Side> winner_;
  DateTime ended_;
};

// Takes the first entry off one of an arrangement's lists.
template <class T>
std::optional<T> TakeFirst(std::vector<T>& list) {
  if (list.empty()) return std::nullopt;
  std::optional<T> first(std::in_place, std::move(list.front()));
  list.erase(list.begin());
  return first;
}

// The payload's whole number under this key; refuses the request unless it is from 0 to below `count`.
int IndexIn(const Json& payload, std::string_view key, size_t count);

}  // namespace server
