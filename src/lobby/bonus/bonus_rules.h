// The arithmetic and the wording of the bonuses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lobby {

// Hourly bonuses come in rounds of five, of which the last is the Wildo bonus.
inline constexpr int HourlyRound = 5;
// From 0 to 4.
inline int HourlyStep(int collected) { return (collected % HourlyRound + HourlyRound) % HourlyRound; }
inline bool IsSuperBonusNext(int collected) { return HourlyStep(collected) == HourlyRound - 1; }

// How much of the card lobby's bar and of the Bingo lobby's ring is lit; `waited` runs from 0 to 1.
double HourlyBarFill(int collected, double waited);
double HourlyRingFill(int collected, double waited);

// Of the player's first promotion of this type; 1 without one.
int PromotionFactor(std::string_view type);

// A first-week gift's explanation; nothing for a multiplier or a type that has no words.
std::optional<std::string> GiftTitle(std::string_view type, int multiplier);
std::optional<std::string> GiftExplanation(std::string_view type, int multiplier);

}  // namespace lobby
