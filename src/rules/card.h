// A card of the duel as client and server name it.
#pragma once

namespace rules {

enum class Shape { None, Club, Spade, Diamond, Heart, Generic };

// Values 2 to 10 are themselves.
struct CardValue {
  enum : int { Jack = 11, Queen, King, Ace, Wildo, Robber, Bomb, Fireball, Present, Chest };
};

struct CardFullValue {
  int value = 0;
  Shape shape = Shape::None;

  bool IsSpecial() const { return value > CardValue::Ace; }
  bool operator==(const CardFullValue&) const = default;
};

}  // namespace rules
