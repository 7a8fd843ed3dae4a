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
  // From the room's colour file; transparent black when it sets none.
  Color SlotHighlightBackgroundColor{0, 0, 0, 0};
  Color SlotHighlightAnimationColor{0, 0, 0, 0};
  // Shown in the player's box, so that a level won at the table is not given away early.
  std::string PlayerLevelWhenEnteredTheRoom;
};

// The side of a turn timer that the event stream looks at.
class TurnTimer : public Component {
 public:
  virtual bool IsCounting() const = 0;
  // Of the turn, without the time bank.
  virtual double SecondsLeft() const = 0;
};

}  // namespace core
