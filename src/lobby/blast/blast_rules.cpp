/*
 * Turns a BlastConfig and a few plain numbers into the figures that Blast shows and awards. No
 * function here keeps state or changes the configuration. What depends on the player's level goes
 * through RowOf, which either finds a row or throws, so callers never get an empty result from it.
 * Sums and products are formed in 64 bits and brought back to int at the end. The last functions
 * convert between text and numbers and place the chip.
 */
#include "lobby/blast/blast_rules.h"

#include <algorithm>
#include <stdexcept>

#include "rules/blast_prizes.h"

namespace lobby {
namespace {

// Below this level a qualifying hand earns half the time, whatever the room's odds.
constexpr int BeginnerLevels = 9;
constexpr float BeginnerOdds = 0.5;

// Returns a reference into `rows`, so the configuration must outlive the result. LevelRowIndex
// works on bare levels, hence the copied list; its index is used on `rows` unchanged, so both must
// keep the same order.
template <class Row>
const Row& RowOf(const std::vector<Row>& rows, int level, const char* what) {
  std::vector<int> levels;
  for (const Row& row : rows) levels.push_back(row.Level);
  const int index = LevelRowIndex(levels, level);
  // A negative index means that no row fits. It has to be caught before it is used as a subscript;
  // `what` names the list in the message.
  if (index < 0) throw std::runtime_error(fmt::format("The Blast configuration has no {}", what));
  return rows[index];
}

}  // namespace

const BlastMultiplier& MultiplierRow(const BlastConfig& config, int level) {
  return RowOf(config.Multipliers, level, "multipliers");
}

const BlastPrize& PrizeRow(const BlastConfig& config, int level) {
  return RowOf(config.Prizes, level, "prizes");
}

int NeededEarningsFor(const BlastConfig& config, int level, int stepsCount) {
  if (config.NeededEarnings.empty())
    throw std::runtime_error("The Blast configuration has no needed earnings");
  // The check for an empty list has to come first: with no entries the upper bound would be -1,
  // below the lower one, which std::clamp does not allow. With three entries, a count of 5 reads
  // entry 2 and a count of -1 reads entry 0.
  const int step = std::clamp(stepsCount, 0, static_cast<int>(config.NeededEarnings.size()) - 1);
  // Widening the first factor makes the whole product 64-bit; 100000 times 50000 would already
  // overflow an int.
  const int64_t needed =
      int64_t{MultiplierRow(config, level).PickDifficultyMultiplier} * config.NeededEarnings[step];
  // A pick that needs nothing would be ready at every hand.
  return std::max(1, CapToInt32(needed));
}

// An unlisted room gives nullopt, which is an ordinary answer here and not an error.
std::optional<RoomEarning> RoomEarningsFor(const BlastConfig& config, int room, int playerLevel) {
  const auto row = std::ranges::find(config.RoomEarnings, room, &RoomEarning::Room);
  if (row == config.RoomEarnings.end()) return std::nullopt;
  // A copy, so that the beginner's odds below do not leak into the shared configuration. Level 9
  // still gets them, level 10 keeps the room's own.
  RoomEarning earning = *row;
  if (playerLevel <= BeginnerLevels) earning.Odds = BeginnerOdds;
  return earning;
}

// Relies on the order of the enumerators, so moving one in HandValues changes which hands earn.
bool EarnsBlast(HandValues value) { return value >= HandValues::Straight; }

// Tries each value from 0 up to RoyalFlush, so the enumerators must run without gaps and
// RoyalFlush must stay the highest.
HandValues HandValueNamed(std::string_view name) {
  for (int value = 0; value <= static_cast<int>(HandValues::RoyalFlush); ++value) {
    if (EqualsIgnoringCase(HandValueName(static_cast<HandValues>(value)), name)) {
      return static_cast<HandValues>(value);
    }
  }
  return HandValues::None;
}

int HandEarnings(int earning, int betMultiplier) {
  // A multiplier below 1 counts as 1: an earning of 50 with a multiplier of 0 stays 50.
  return CapToInt32(int64_t{earning} * std::max(1, betMultiplier));
}

int AddedEarnings(int current, int earnings, int needed) {
  // With 90 in the bar, 30 earned and 100 needed the result is 100; the 20 left over are dropped.
  return CapToInt32(std::min<int64_t>(int64_t{current} + earnings, needed));
}

// Boards count from 0. The prizes and their multiplier come from two separate lists, each searched
// for the player's level, and the multiplier is applied to every prize of the board, the jackpot
// included.
std::vector<int> BoardPrizes(const BlastConfig& config, int level, int board) {
  const std::vector<std::vector<int>>& boards = PrizeRow(config, level).BoardsPrizes;
  if (board < 0 || board >= static_cast<int>(boards.size())) {
    throw std::out_of_range(fmt::format("The Blast configuration has no board {}", board));
  }
  const float multiplier = MultiplierRow(config, level).PrizeMultiplier;
  std::vector<int> prizes;
  for (const int prize : boards[board]) prizes.push_back(BlastPrizeAmount(prize, multiplier));
  return prizes;
}

int UltimatePrize(const BlastConfig& config, int level) {
  const std::vector<std::vector<int>>& boards = PrizeRow(config, level).BoardsPrizes;
  // Both checks are needed, since back() and front() are undefined on an empty vector.
  if (boards.empty() || boards.back().empty())
    throw std::runtime_error("The Blast configuration has no boards");
  return boards.back().front();
}

std::vector<int> ReadNumbers(std::string_view text) {
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  for (const std::string& piece : Split(text, ",")) numbers.push_back(ParseInt(Trim(piece)));
  return numbers;
}

// The separator must stay the one that ReadNumbers splits on, so that a written list can be read
// back.
std::string JoinNumbers(const std::vector<int>& numbers) {
  std::vector<std::string> pieces;
  for (const int number : numbers) pieces.push_back(std::to_string(number));
  return Join(pieces, ",");
}

std::pair<std::string, std::string> SplitUnit(std::string_view amount) {
  // Looks at the last character only, so "750" comes back whole with an empty unit. The cast
  // matters because std::isalpha is undefined for negative char values.
  if (!amount.empty() && std::isalpha(static_cast<unsigned char>(amount.back()))) {
    return {std::string(amount.substr(0, amount.size() - 1)), std::string(amount.substr(amount.size() - 1))};
  }
  return {std::string(amount), ""};
}

double ChipShift(std::string_view shownNumber) {
  // Each character takes 20 off the shift: "2.5" gives 140 and "12.5" gives 120. Beyond ten
  // characters the shift turns negative.
  return 200.0 - 20.0 * static_cast<double>(shownNumber.size());
}

}  // namespace lobby
