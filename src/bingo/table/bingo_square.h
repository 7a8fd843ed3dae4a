// One square of a Bingo card: its number, its mark, its chest or chip, and its highlight.
#pragma once

#include <optional>
#include <vector>

#include "bingo/prelude.h"

namespace bingo {

class BingoSquare : public Component {
 public:
  void Declare(Declaration& declare) override;

  void Set(int value);
  int Value() const { return value_; }

  void MarkCell();
  void MarkCellFromBoost(const Template& markedFromBoost);
  // Sends a showing chest marker off to its owner.
  void CheckForChest();

  Routine HighlightSquare(Template highlight, Color color);
  void StopHighlight();

  // Turns a chest or chip that has fallen here into the square's marker, unless it was marked meanwhile.
  void Integrate(const Ref<Node>& falling, bool isChest);
  // The prize shows once the mark does.
  void ShowChip(int reward);

  Ref<Node> Chest;
  Ref<Node> Chip;
  Ref<Node> Mark;
  Ref<Text> Number;
  Ref<Node> ChestAndChipTarget;
  Ref<Node> Highlight;
  // Set as soon as the ball takes off; the mark shows when it lands.
  bool IsMarked = false;

 private:
  Routine ShowChipOnceMarked(int reward);
  void StyleNumber(Color color, double fontSize, bool isOutlined);

  int value_ = 0;
};

// The 25 squares of a card, by index.
using BingoSquares = std::vector<Ref<BingoSquare>>;

// The index of the first square with that number, unless that square is marked.
std::optional<int> OpenSquareIndex(const BingoSquares& card, int number);
// The same square itself; empty when there is none.
Ref<BingoSquare> OpenSquare(const BingoSquares& card, int number);

// Moves a highlight into the card's open square of that number and shows it, when there is such a square.
void HighlightOpenSquare(const Ref<Node>& highlight, const BingoSquares& card, int number);

}  // namespace bingo
