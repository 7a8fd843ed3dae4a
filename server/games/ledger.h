// What a game does to an account: who may enter, the stake, XP, the prize and the medals.
#pragma once

#include <optional>

#include "server/accounts/account.h"
#include "server/world/world.h"

namespace server {

// A player's right to one round.
struct Ticket {
  const Room* room = nullptr;
  int round = 1;
  int multiplier = 1;
  // Settled when the first round is seated, and carried through the later ones.
  Chips prize = 0;

  Chips Stake() const { return room->buyIn * multiplier; }
  bool IsLastRound() const { return round == room->rounds; }
  bool IsForSameRoundAs(const Ticket& other) const {
    return room == other.room && round == other.round && multiplier == other.multiplier;
  }
};

// By the numbers that the client knows them by.
enum class Denial { TooFewChips = 1, NotAllowed = 2 };

std::optional<Denial> CheckEntry(const Account& account, const Ticket& ticket);
// The prize of the game in which the player has just won a round.
Chips PrizeAtStake(const Account& account);

// Both return the changes as the client reads them: the join reply, and the payload of "userUpdates".
Json BookJoin(Account& account, const World& world, const Ticket& ticket, DateTime now);
Json BookRoundEnd(Account& account, const World& world, const Ticket& ticket, bool isWon, DateTime now);
// In the same form, for a player whose seat was gone before the join.
Json BookNothing(Account& account, const World& world, const Ticket& ticket);

// For a player who is back in the lobby between two rounds.
void GiveUpWaitingGame(Account& account);
// For the start of the server, which has forgotten every table.
bool HasOpenGame(const Account& account);
void RefundOpenGame(Account& account);

}  // namespace server
