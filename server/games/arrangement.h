// How a test wants the next round to go. Whatever is left unset is dealt fairly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/card.h"
#include "server/games/table_view.h"

namespace server {

enum class BotStyle {
  Good,
  // The tutorial games' opponent.
  Gentle,
  // Any legal move.
  Careless,
  // The worst move it can find.
  Losing,
  // Quits on its first turn.
  Quitting,
  // Never moves, so its clock runs out.
  Idle,
  // Never joins.
  Absent,
};

enum class Outcome {
  Win,
  Loss,
  // Card rounds only: the hands tie and the tie breaker decides.
  WinByTieBreaker,
  LossByTieBreaker,
};

// "The player" is the one whose request came first.
struct Arrangement {
  std::optional<bool> isPlayerP1;
  std::optional<bool> isPlayerFirst;
  std::optional<BotStyle> bot;
  // The round ends this way whatever is played, with no special card but those in `draws`. The side that
  // is to lose is given, or as a bot makes, the worst moves.
  std::optional<Outcome> outcome;
  // The prize that the wheel stops at, before the bet multiplier.
  std::optional<Chips> wheelPrize;

  // The first cards to leave the deck: five for the bank, then each move's replacement in turn. An unset
  // entry is an ordinary card. When any are given, the room's own special cards stay out.
  std::vector<std::optional<rules::CardFullValue>> draws;
  // The bank slots that the bot takes first, in order; `Detonate` pulls the lever.
  std::vector<int> botTakes;
  static constexpr int Detonate = -1;

  std::optional<BingoCard> playerCard;
  std::optional<BingoCard> opponentCard;
  // The first balls to leave the drum: five for the tray, then two a take.
  std::vector<int> balls;
  // What the player's boost bar offers, in order.
  std::vector<std::string> boosts;
  // Squares that the player's boosts fall on before any other, while they are open.
  std::vector<int> boostSquares;
  // The prizes of the player's chests, in order: arrays of {"type", "number", "reward"}.
  std::vector<Json> chests;
};

}  // namespace server
