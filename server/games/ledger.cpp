/*
 * Books what a game does to an account: stake, XP, wins, medals and prize. The account's section
 * for the open game carries the state between calls. BookJoin marks it as at a table, and
 * BookRoundEnd clears it or, after a won round that is not the last, leaves it waiting. CheckEntry
 * reads that mark to let the winner into the next round without a new stake. CheckEntry has to
 * come before BookJoin, which takes the stake without looking at the balance.
 */
#include "server/games/ledger.h"

#include <cmath>

#include "server/player/progress.h"
#include "server/player/promotions.h"

namespace server {
namespace {

// The account's section that describes the game it has paid for and not yet finished.
constexpr const char* OpenGame = "game";
constexpr int BuyInsPerMedal = 2;

void RecordOpenGame(Account& account, const Ticket& ticket, bool isAtTable) {
  account.Section(OpenGame) = Json::Object({{"room", ticket.room->number},
                                            {"round", ticket.round},
                                            {"multiplier", ticket.multiplier},
                                            {"stake", ticket.Stake()},
                                            {"prize", ticket.prize},
                                            {"isAtTable", isAtTable}});
}

bool HasWonRoundBefore(const Account& account, const Ticket& ticket) {
  // A won round 1 opens round 2 alone, in the same room and at the same multiplier. While the
  // player is still at the table it opens nothing.
  const Json& game = account.Section(OpenGame);
  return game.IntOr("room") == ticket.room->number && game.IntOr("round") + 1 == ticket.round &&
         game.IntOr("multiplier") == ticket.multiplier && !game.BoolOr("isAtTable");
}

bool IsUnlocked(const Account& account, const Room& room) {
  return account.level >= room.level &&
         std::ssize(account.Room(room.previousRoom).album) >= room.cardsToUnlock;
}

// `chips` has been booked already; the XP is booked here.
Json Changes(Account& account, const World& world, const Ticket& ticket, int xp, Chips chips) {
  Json changes = AddXp(account, world, xp);
  changes.Set("chips", chips);
  changes.Set("room", ticket.room->number);
  // Reads the rings as they are now, so CountWin has to run before this for a new ring to show.
  changes.Set("ringNumber", account.Room(ticket.room->number).rings);
  changes.Set("ringBonus", 0);
  return changes;
}

int EarnedXp(const Account& account, const Ticket& ticket, int base, DateTime now) {
  return base * ticket.multiplier * PromotionMultiplier(account, "xp", now);
}

// Returns the bonus of the medal that this win earns, if any.
Chips CountWin(Account& account, const World& world, const Room& room) {
  RoomProgress& progress = account.rooms[room.number];
  const int rings = room.RingsFor(++progress.wins);
  // Rings never go down, and a bonus is paid just when the number rises, not for each win.
  if (rings <= progress.rings) return 0;

  progress.rings = rings;
  account.lastMedal = room.number;
  // With a buy-in of 100, 2 rings and a multiplier of 1.5, this gives 100 * 2 * 2 * 1.5 = 600.
  return std::llround(static_cast<double>(room.buyIn * BuyInsPerMedal * rings) *
                      world.TierNumber(account.tier).ringMultiplier);
}

}  // namespace

std::optional<Denial> CheckEntry(const Account& account, const Ticket& ticket) {
  const Room* room = ticket.room;
  // The null test comes first because the rest reads through the pointer.
  if (!room || ticket.round < 1 || ticket.round > room->rounds) return Denial::NotAllowed;
  // Later rounds were paid for in round 1, so unlocking, multiplier and balance are not looked at
  // again.
  if (ticket.round > 1)
    return HasWonRoundBefore(account, ticket) ? std::nullopt : std::optional(Denial::NotAllowed);

  if (!IsUnlocked(account, *room) || !room->OffersMultiplier(ticket.multiplier, account.level)) {
    return Denial::NotAllowed;
  }
  if (account.balance < ticket.Stake()) return Denial::TooFewChips;
  return std::nullopt;
}

Chips PrizeAtStake(const Account& account) { return account.Section(OpenGame).Int64Or("prize"); }

Json BookJoin(Account& account, const World& world, const Ticket& ticket, DateTime now) {
  const Room& room = *ticket.room;
  // Joining round 2 costs nothing and does not count as another game played.
  const Chips stake = ticket.round == 1 ? ticket.Stake() : 0;
  account.balance -= stake;
  if (ticket.round == 1) ++account.rooms[room.number].gamesPlayed;
  RecordOpenGame(account, ticket, true);

  Json reply = Changes(account, world, ticket, EarnedXp(account, ticket, room.joinXp, now), -stake);
  reply.Set("albumPrize", room.albumPrize);
  if (const std::optional<Json> promotion = RunningPromotion(account, "xp", now))
    reply.Set("promotion", *promotion);
  return reply;
}

Json BookRoundEnd(Account& account, const World& world, const Ticket& ticket, bool isWon, DateTime now) {
  // Erased before the win is recorded, or the waiting round would be lost with it.
  account.sections.erase(OpenGame);
  if (isWon && !ticket.IsLastRound()) RecordOpenGame(account, ticket, false);
  // Winning an earlier round pays no chips or XP yet; the prize comes with the last one.
  if (!isWon || !ticket.IsLastRound()) return BookNothing(account, world, ticket);

  const Chips medalBonus = CountWin(account, world, *ticket.room);
  account.balance += ticket.prize + medalBonus;
  account.winnings += ticket.prize;
  Json updates =
      Changes(account, world, ticket, EarnedXp(account, ticket, ticket.room->winXp, now), ticket.prize);
  updates.Set("ringBonus", medalBonus);
  return updates;
}

Json BookNothing(Account& account, const World& world, const Ticket& ticket) {
  return Changes(account, world, ticket, 0, 0);
}

void GiveUpWaitingGame(Account& account) {
  if (!account.Section(OpenGame).BoolOr("isAtTable")) account.sections.erase(OpenGame);
}

bool HasOpenGame(const Account& account) { return account.Section(OpenGame).Has("stake"); }

void RefundOpenGame(Account& account) {
  // The stake must be read before the section goes. Afterwards HasOpenGame is false, so the refund
  // at startup cannot happen twice.
  account.balance += account.Section(OpenGame).Int64Or("stake");
  account.sections.erase(OpenGame);
}

}  // namespace server
