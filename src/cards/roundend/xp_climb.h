// The XP bar's way from where a game began to where it ended, level by level.
#pragma once

namespace cards {

struct XpClimb {
  // Fill a second.
  static constexpr double FillSpeed = 0.5;

  // Answers true in the step that reaches `NewLevel`.
  bool Advance(double seconds);

  // The level that the bar shows, and the player's after the game.
  int CurLevel = 0;
  int NewLevel = 0;
  double CurrentFillAmount = 0;
  // The player's progress in `NewLevel`.
  double FinalFillAmount = 0;
  // At a milestone the bar stays full, and the level before it shown, for the level-up popup.
  bool IsMilestone = false;
  bool IsIncExp = false;
};

}  // namespace cards
