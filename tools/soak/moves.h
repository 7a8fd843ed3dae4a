// The player's own ways at the table, from the seed: how long it thinks before a move, the moves that the
// driver's judgement would not make, and now and then leaving a game through the menu.
#pragma once

#include <cstdint>
#include <random>

#include "drive/driver.h"

namespace soak {

// The player has left through the menu, and the lobby is loading.
struct LeftTheTable {};

class Moves {
 public:
  static constexpr int OwnMoveInFour = 1;
  static constexpr int LongThoughtInTwelve = 1;
  static constexpr int QuitInTwentyFive = 1;
  // Within the turn's 20 s, so that the time bank is never used up.
  static constexpr double LongestThought = 18;

  explicit Moves(uint64_t seed) : random_(seed) {}

  // Decides how the game's turns will go, before its first.
  void NewGame();
  // Decides how the player goes about the turn that has just come.
  void NewTurn();
  // At a turn that stands still for the player: answers true when it has thought for a moment or moved.
  // Throws LeftTheTable once it has left.
  bool Act(drive::Driver& driver);

  int OwnMoves() const { return ownMoves_; }
  int GamesLeft() const { return gamesLeft_; }

 private:
  bool MoveCard(drive::Driver& driver);
  bool TakeBall(drive::Driver& driver);
  void Leave(drive::Driver& driver);
  uint64_t Below(uint64_t count) { return random_() % count; }
  double Seconds(double most) { return static_cast<double>(Below(1000)) / 1000 * most; }

  std::mt19937_64 random_;
  int turn_ = 0;
  int quitTurn_ = -1;
  double moveAt_ = 0;
  bool isOwnMove_ = false;
  int ownMoves_ = 0;
  int gamesLeft_ = 0;
};

}  // namespace soak
