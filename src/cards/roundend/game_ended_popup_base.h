// What the game-ended popups of the card duel and of Bingo do alike.
#pragma once

#include <memory>
#include <vector>

#include "cards/prelude.h"
#include "core/config/room_config.h"
#include "core/events/game_events.h"

namespace cards {

// Its node has an animator that brings it in, disabled at first, and a child "PlayAgain" with another.
class GameEndedPopupBase : public Component {
 public:
  void PlayGameEndedSound() const;
  // Shows "PlayAgain" and, a second later, the Blast button when a pick is ready.
  void ShowGameEndedPopupButtons();
  void RateUsClosed();

  bool IsWinner = false;
  // Hidden until it is its turn.
  Ref<Node> LevelUpPopup;

 protected:
  // Fills the bar to `amount`, from 0 to 1, and writes it as a whole percentage.
  static void ShowXp(const Ref<Image>& bar, const Ref<Text>& percent, double amount);
  // Makes `LevelUpPopup` under "LevelUpCanvas". It shows itself once it is activated.
  void CreateLevelUpPopup();
  // When the rate-us popup is due, it takes the screen: at once, or 2 s after a level-up.
  void OfferRateUs(bool isAfterLevelUp);

 private:
  Routine ShowRateUs(double wait);
  Routine ShowBlastButton();
  void StepHostsAside() const;

  Running makingWay_;
};

// The Bingo layer's game-ended popup, as the card rooms with chests need it: the component on the root of
// "Prefabs/RoundEnd/BingoGameEnded".
class ChestsGameEndedPopup : public GameEndedPopupBase {
 public:
  // Fills the popup and starts its sequence.
  virtual void Init(bool isWinner, std::vector<BingoSquareBonusModel> collectedBonuses, double prize,
                    std::shared_ptr<const core::RoomConfig> config) = 0;
};

}  // namespace cards
