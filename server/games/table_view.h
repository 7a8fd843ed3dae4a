// A snapshot of a table from one player's seat, for the driver and for tests.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rules/bingo_lines.h"
#include "rules/card.h"
#include "server/prelude.h"

namespace server {

// Slots 3h to 3h + 2 are hand h.
using CardSlots = std::array<std::optional<rules::CardFullValue>, 9>;

struct BingoCard {
  std::array<int, rules::BingoSquareCount> numbers{};
  rules::BingoMarks marks{};
  // Squares on which a chip or a chest lies.
  rules::BingoMarks coins{};
  rules::BingoMarks chests{};
};

struct TableView {
  std::string gameId;
  int room = 0;
  int round = 0;
  bool isBingo = false;
  bool isP1 = false;
  std::string opponentId;
  Chips prize = 0;

  bool isStarted = false;
  bool isMyTurn = false;
  bool isOver = false;
  bool isWon = false;
  // The items of the event stream that this player is sent, in order.
  std::vector<Json> events;
  // On the player's turn, the body of a good next "gameAction": "actionName" and "payload".
  Json goodAction;

  // The card duel. A bank slot is empty while its Wildo or robber is being played.
  std::array<std::optional<rules::CardFullValue>, 5> bank;
  CardSlots myCards;
  CardSlots opponentCards;

  // Bingo. The offered boost is empty while the bar is not full.
  std::vector<int> tray;
  BingoCard myCard;
  BingoCard opponentCard;
  std::string offeredBoost;
};

}  // namespace server
