/*
 * Turns the stored level-up record into a plain GameReward, read afresh at each call.
 */
#include "cards/roundend/game_reward.h"

#include "cards/prelude.h"
#include "core/session/player_stats.h"

namespace cards {

GameReward GameReward::Latest() {
  const Json& info = PlayerStats::Current().LevelUpInfo;
  // Without a record every field stays 0, so callers see no gain and no milestone.
  if (!info.IsObject()) return {};
  return {.chips = info.DoubleOr("chips"),
          .xp = info.DoubleOr("xp"),
          .level = info.IntOr("level"),
          .levelUpMilestone = info.IntOr("levelUpMilestone"),
          .levelUpBonus = info.DoubleOr("levelUpBonus"),
          .ringBonus = info.DoubleOr("ringBonus")};
}

}  // namespace cards
