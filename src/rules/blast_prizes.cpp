#include "rules/blast_prizes.h"

#include <cmath>
#include <limits>

namespace rules {

int CapToInt32(int64_t value) {
  constexpr int64_t Lowest = std::numeric_limits<int>::min();
  constexpr int64_t Highest = std::numeric_limits<int>::max();
  return static_cast<int>(value < Lowest ? Lowest : value > Highest ? Highest : value);
}

int BlastPrizeAmount(int configured, float multiplier) {
  const double exact = std::floor(static_cast<double>(configured) * multiplier);
  // Beyond what an int64 holds a double converts to nothing defined; the cap is far below that anyway.
  if (!(exact < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  if (exact < 0) return 0;
  return static_cast<int>(exact);
}

int LevelRowIndex(const std::vector<int>& levels, int level) {
  if (levels.empty()) return -1;
  int found = 0;
  for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
    if (levels[i] <= level) found = i;
  }
  return found;
}

}  // namespace rules
