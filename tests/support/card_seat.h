// Arranges the draws of a card round and reads the cards on its table.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "cards/table/card.h"

namespace support {

// The card in a slot of the row "Center" or "Right".
inline std::optional<rules::CardFullValue> CardAt(std::string_view row, int slot) {
  const auto card = platform::Find(fmt::format("{}{}", row, slot))->GetBelow<cards::Card>();
  return card ? std::optional(card->FullValue()) : std::nullopt;
}

// The five of the bank, then `drawn` after that many ordinary replacements.
inline std::vector<std::optional<rules::CardFullValue>> DrawnAfter(int moves, rules::CardFullValue drawn) {
  std::vector<std::optional<rules::CardFullValue>> draws(5 + moves);
  draws.push_back(drawn);
  return draws;
}

}  // namespace support
