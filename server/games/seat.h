// One side of a table: a player or a bot.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "server/games/arrangement.h"
#include "server/games/ledger.h"

namespace server {

constexpr double TurnSeconds = 20;
constexpr double FirstBingoLessonTurnSeconds = 60;
constexpr double TimeBankSeconds = 60;

struct Seat {
  std::string id;
  Ticket ticket;
  // Unset for a player.
  std::optional<BotStyle> bot;
  // The "join" item but for its game.
  Json introduction;

  bool hasJoined = false;
  bool hasPolled = false;
  bool hasLeft = false;
  // The first answer to the join, for its repeats.
  std::optional<Json> joinReply;
  // The bodies of the actions that were played, by which a repeat is known.
  std::set<std::string> playedActions;
  double timeBank = TimeBankSeconds;
  // In a tutorial game, while a tip covers the board: since when, how long in this turn before that, and how
  // many changes the client has reported.
  std::optional<DateTime> heldSince;
  double heldSeconds = 0;
  int holdChanges = 0;
  // The stream as this side is sent it; an item's offset is its place, from 1.
  std::vector<Json> events;
  // The prizes of each chest won.
  std::vector<Json> chests;
};

Seat PlayerSeat(const Account& account, const Ticket& ticket);
// A made-up opponent of about the player's level. In a tutorial it has one of the first five male avatars.
Seat BotSeat(RandomSource& random, const Account& opponent, const Ticket& ticket, bool isTutorial);

}  // namespace server
