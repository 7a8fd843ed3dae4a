/*
 * Turns amounts into short texts by comparing them with fixed bounds and passing them to small
 * helpers that group, divide exactly or round to hundredths. The public methods build on each
 * other, so a change to FormatNumPrizePool also changes FormatNumLeaderboard, and one to
 * FormatNumBuyIn changes FormatNumChipPrize.
 */
#include <algorithm>
#include <cmath>

#include "core/log/my_logger.h"

namespace core {
namespace {

struct Unit {
  double size;
  const char* suffix;
};
constexpr Unit Thousand{1e3, "K"};
constexpr Unit Million{1e6, "M"};
constexpr Unit Billion{1e9, "B"};

// Halves go to the even neighbour.
double Round(double amount) { return std::nearbyint(amount); }

// The clamp keeps the value within the range of llround, whose result is unspecified beyond it.
// NaN would pass through a clamp, so it becomes 0 first.
std::string Grouped(double amount) {
  constexpr double largest = 9e18;
  return WithThousands(std::isnan(amount) ? 0 : std::llround(std::clamp(amount, -largest, largest)));
}

std::string Exactly(double amount, Unit unit) { return fmt::format("{}{}", amount / unit.size, unit.suffix); }

// For 12,345 in thousands, 12,345 / 10 = 1234.5 rounds to the even 1234 and gives 12.34K.
std::string ToHundredths(double amount, Unit unit) {
  return fmt::format("{}{}", Round(amount / (unit.size / 100)) / 100, unit.suffix);
}

}  // namespace

std::string MyLogger::FormatNumK(double amount) {
  if (amount >= 1e4) {
    // The largest unit that divides evenly wins: 2,000,000 gives 2M, while 1,500,000 divides only
    // by a thousand and gives 1,500K.
    for (const Unit unit : {Billion, Million, Thousand}) {
      if (std::fmod(amount, unit.size) == 0) return Grouped(amount / unit.size) + unit.suffix;
    }
  }
  return FormatNumBalance(amount);
}

std::string MyLogger::FormatNumBalance(double amount) { return Grouped(Round(amount)); }

std::string MyLogger::FormatNumBingoLobbyBalance(double amount) {
  if (amount < Million.size) return Grouped(amount);
  return ToHundredths(amount, amount < Billion.size ? Million : Billion);
}

std::string MyLogger::FormatNumPrizePool(double amount) {
  if (amount < Million.size) return FormatNumBalance(amount);
  if (amount < 1e8) return ToHundredths(amount, Million);
  if (amount < Billion.size) return fmt::format("{}{}", Round(amount / Million.size), Million.suffix);
  return ToHundredths(amount, Billion);
}

std::string MyLogger::FormatNumBuyIn(double amount) {
  if (amount < Million.size) return Exactly(amount, Thousand);
  return Exactly(amount, amount < Billion.size ? Million : Billion);
}

std::string MyLogger::FormatNumChipPrize(double amount) {
  return amount < Thousand.size ? Grouped(amount) : FormatNumBuyIn(amount);
}

std::string MyLogger::FormatNumLeaderboard(double amount) {
  if (amount >= 1e4 && amount < Million.size) return ToHundredths(amount, Thousand);
  return FormatNumPrizePool(amount);
}

}  // namespace core
