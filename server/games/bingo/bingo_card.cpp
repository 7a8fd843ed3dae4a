/*
 * Deals Bingo cards and judges balls and takes for the side to move. A card is a set of flat
 * arrays indexed by square, and SquareFor leads from a ball to its square. WorthOfBall sums the
 * lines through that square, and CompletesLine and WorthOfTake both rest on its figure, so the
 * scale of LineWorth matters to all three.
 */
#include "server/games/bingo/bingo_card.h"

#include <algorithm>

namespace server {
namespace {

constexpr int ChipsPerCard = 3;
constexpr int ChestsPerCard = 2;
// Of one more mark in a line, by the marks that it has.
constexpr std::array<double, rules::BingoSide> LineWorth = {1, 3, 9, 30, 10'000};
constexpr double BonusWorth = 2;
constexpr double DenialShare = 0.4;

// A ball whose square lies in a row with three marks and a column with none is worth 30 + 1 = 31,
// or 33 if the square holds a chip or chest.
double WorthOfBall(const BingoCard& card, int ball) {
  const std::optional<int> square = SquareFor(card, ball);
  if (!square) return 0;

  double worth = card.coins[*square] || card.chests[*square] ? BonusWorth : 0;
  for (const rules::BingoLine& line : rules::BingoLines()) {
    if (std::ranges::count(line, *square) > 0) worth += LineWorth[rules::MarksInLine(card.marks, line)];
  }
  return worth;
}

}  // namespace

BingoCard DealBingoCard(RandomSource& random, bool hasChests, const BingoCard& apartFrom) {
  BingoCard card;
  for (int column = 0; column < rules::BingoSide; ++column) {
    std::vector<int> numbers;
    for (int place = 1; place <= rules::NumbersPerColumn; ++place) {
      const int number = column * rules::NumbersPerColumn + place;
      if (std::ranges::count(apartFrom.numbers, number) == 0) numbers.push_back(number);
    }
    random.Shuffle(numbers);
    // Needs at least BingoSide numbers left in the column after those of `apartFrom` are taken
    // out.
    std::copy_n(numbers.begin(), rules::BingoSide, card.numbers.begin() + column * rules::BingoSide);
  }

  // Marked before the bonuses are drawn, as DrawOpenSquares passes over marked squares.
  card.marks[rules::FreeSquare] = true;
  for (const int square : DrawOpenSquares(random, card, ChipsPerCard, true)) card.coins[square] = true;
  for (const int square : DrawOpenSquares(random, card, hasChests ? ChestsPerCard : 0, true)) {
    card.chests[square] = true;
  }
  return card;
}

std::optional<int> SquareFor(const BingoCard& card, int ball) {
  const auto square = static_cast<int>(std::ranges::find(card.numbers, ball) - card.numbers.begin());
  if (square == rules::BingoSquareCount || card.marks[square]) return std::nullopt;
  return square;
}

std::vector<int> DrawOpenSquares(RandomSource& random, const BingoCard& card, int count, bool isBare) {
  std::vector<int> squares;
  for (int square = 0; square < rules::BingoSquareCount; ++square) {
    const bool holdsBonus = card.coins[square] || card.chests[square];
    if (!card.marks[square] && !(isBare && holdsBonus)) squares.push_back(square);
  }
  random.Shuffle(squares);
  if (std::ssize(squares) > count) squares.resize(count);
  return squares;
}

// Lines with fewer marks add at most 30 each, so only a line one mark short can reach the last
// figure.
bool CompletesLine(const BingoCard& card, int ball) { return WorthOfBall(card, ball) >= LineWorth.back(); }

std::vector<int> TrayAfterTake(std::vector<int> tray, int slot) {
  // The slot counts in the whole tray, so it goes first. Taking slot 3 of 7, 20, 31, 44, 60 leaves
  // 20, 31, 60.
  tray.erase(tray.begin() + slot);
  tray.erase(tray.begin());
  return tray;
}

double WorthOfTake(const BingoCard& mine, const BingoCard& theirs, const std::vector<int>& tray, int slot) {
  const double gain = WorthOfBall(mine, tray[slot]);
  if (CompletesLine(mine, tray[slot])) return gain;

  double leftForThem = 0;
  for (const int ball : TrayAfterTake(tray, slot))
    leftForThem = std::max(leftForThem, WorthOfBall(theirs, ball));
  // A gain of 9 that leaves the other side a ball worth 30 comes to 9 - 0.4 * 30 = -3.
  return gain - DenialShare * leftForThem;
}

}  // namespace server
