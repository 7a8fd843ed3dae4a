/*
 * Fills in the milestone and its bonus when the popup starts.
 */
#include "cards/roundend/level_up_popup.h"

#include "cards/roundend/game_reward.h"
#include "core/log/my_logger.h"

namespace cards {

REGISTER_COMPONENT(LevelUpPopup);

void LevelUpPopup::Declare(Declaration& declare) {
  declare.Field("PopupAnimator", PopupAnimator);
  declare.Field("Level", Level);
  declare.Field("Prize", Prize);
}

// The popup is made ahead and hidden, so this work waits for its first activation and the
// animation is not spent unseen.
void LevelUpPopup::Start() {
  const GameReward reward = GameReward::Latest();
  PopupAnimator->SetTrigger("Play");
  Level->SetText(std::to_string(reward.levelUpMilestone));
  Prize->SetText("$" + MyLogger::FormatNumBalance(reward.levelUpBonus));
}

}  // namespace cards
