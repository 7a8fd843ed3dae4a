/*
 * Maps the count of collected hourly bonuses to a place in the round of five, and promotions to
 * factors and wording. The two fill functions take the same inputs but differ in shape: the bar is
 * even, while the ring follows measured segments. Only PromotionFactor reads the player's state.
 */
#include "lobby/bonus/bonus_rules.h"

#include <array>
#include <cmath>

#include "core/session/player_stats.h"
#include "lobby/prelude.h"

namespace lobby {

// After 7 bonuses the step is 2; with half the wait over, the bar stands at (2 + 0.5) / 5 = 0.5.
double HourlyBarFill(int collected, double waited) { return (HourlyStep(collected) + waited) / HourlyRound; }

double HourlyRingFill(int collected, double waited) {
  // Start and end of each segment as parts of the whole ring, with the gaps between them left out.
  // Step 1 at half the wait gives 0.27, midway between 0.175 and 0.365.
  constexpr std::array<std::pair<double, double>, HourlyRound> ProgressLengths = {
      {{0.007, 0.16}, {0.175, 0.365}, {0.38, 0.62}, {0.636, 0.826}, {0.842, 0.995}}};
  const auto [from, to] = ProgressLengths[HourlyStep(collected)];
  return std::lerp(from, to, waited);
}

int PromotionFactor(std::string_view type) {
  for (const Promotion& promotion : PlayerStats::Current().Promotions) {
    if (promotion.Type == type) return promotion.Multiplier;
  }
  return 1;
}

std::optional<std::string> GiftTitle(std::string_view type, int multiplier) {
  constexpr std::array Words = {"DOUBLE ", "TRIPLE ", "QUAD "};
  // Keeps the subscript below within the three words: 3 with "xp" gives "TRIPLE XP".
  if (multiplier < 2 || multiplier > 4) return std::nullopt;
  return Words[multiplier - 2] + ToUpper(type);
}

// The type must match in lower case exactly, and the multiplier is not checked here, unlike in
// GiftTitle.
std::optional<std::string> GiftExplanation(std::string_view type, int multiplier) {
  const std::string get = fmt::format("GET  X<size=83> {}</size>  ", multiplier);
  if (type == "daily") return get + "CHIPS FOR EACH\nDAILY BONUS YOU COLLECT";
  if (type == "hourly") return get + "CHIPS FOR EACH\nHOURLY OR WILDO BONUS\nYOU COLLECT IN THE LOBBY";
  if (type == "xp") return get + "THE AMOUNT OF XP\nTO LEVEL UP FASTER";
  return std::nullopt;
}

}  // namespace lobby
