// What the core needs to know of the table in play. Both table controllers keep it up to date.
#pragma once

#include <optional>

#include "core/net/reply_models.h"
#include "core/prelude.h"

namespace core {

struct TableState {
  static TableState& Current() { return RunState<TableState>(); }

  bool IsPlayerTurn = false;
  bool IsOpponentBot = false;
  // Comes with the join of round 1 or with the start of a tutorial game.
  std::optional<Promotion> GamePromotion;
};

// The side of a turn timer that the event stream looks at.
class TurnTimer : public Component {
 public:
  virtual bool IsCounting() const = 0;
  // Of the turn, without the time bank.
  virtual double SecondsLeft() const = 0;
};

}  // namespace core
