// What the game that has just ended brought the player.
#pragma once

namespace cards {

struct GameReward {
  // From `PlayerStats::LevelUpInfo`; what the server did not send is 0.
  static GameReward Latest();

  // The prize of a won game.
  double chips = 0;
  double xp = 0;
  // The levels gained.
  int level = 0;
  // The level that the level-up popup announces; 0 for none.
  int levelUpMilestone = 0;
  double levelUpBonus = 0;
  // Above 0 when a medal was won.
  double ringBonus = 0;
};

}  // namespace cards
