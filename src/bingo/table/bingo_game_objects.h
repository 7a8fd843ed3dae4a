// The table's two cards, the player's boost bar and the square highlights; it plays the player's take.
#pragma once

#include <string>
#include <vector>

#include "bingo/table/bingo_square.h"

namespace bingo {

class Ball;
class BingoBoosts;

// The tray's slots are the nodes of this name followed by 0 to 4.
inline constexpr char CenterSlotName[] = "Center";
inline constexpr int TraySize = 5;

class BingoGameObjects : public Component {
 public:
  void Start() override;

  // For once the squares have their numbers.
  void Init();
  // Flies the ball to its open square or else to the boost bar, and raises `FinishedDragging`.
  void TakeBall(const Ref<Ball>& ball, const std::string& centerSlotName);
  // Whether a ball dropped there is taken: over the player's card or boost bar.
  bool IsDropArea(Vec2 point) const;

  Ref<Node> PlayerSquaresContainer;
  Ref<Node> PlayerBoostsContainer;
  Ref<Node> OpponentSquaresContainer;
  Ref<Node> PlayerDragHighlightContainer;
  Ref<Node> PlayerClickHighlightContainer;
  Ref<Node> OpponentDragHighlightContainer;
  Ref<Node> OpponentClickHighlightContainer;
  BingoSquares PlayerSquares;
  BingoSquares OpponentSquares;
  std::vector<int> PlayerSquaresValue;
  std::vector<int> OpponentSquaresValue;
  // Half sizes.
  double ContainerWidth = 0;
  double ContainerHeight = 0;
  double BoostContainerWidth = 0;
  double BoostContainerHeight = 0;
  Ref<BingoBoosts> PlayerBoosts;

 private:
  Routine AnnounceTake(std::vector<std::string> payload);
};

}  // namespace bingo
