// The local player's three hands at the card table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/prelude.h"

namespace cards {

class Card;
class Hand;

// Follows the player's picks on the bus, and raises `HandClosed` for each hand that gets its third card.
class Player : public Object {
 public:
  Player();
  ~Player() override;

  void AddCard(const Ref<Card>& card, int slotNumber);
  void RemoveCard(const Ref<Card>& card, int slotNumber);

  // Placed, less those stolen.
  int totalCards = 0;

 private:
  void PlayerChoseCard(const std::vector<std::string>& payload);

  std::vector<Hand> hands;
};

}  // namespace cards
