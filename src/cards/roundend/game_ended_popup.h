// The end of a card game: the outcome, the prize, the XP, the room's medals and the ways on.
#pragma once

#include "cards/roundend/game_ended_popup_base.h"
#include "cards/roundend/xp_climb.h"

namespace cards {

class RoomLogic;

class GameEndedPopup : public GameEndedPopupBase {
 public:
  void Declare(Declaration& declare) override;
  void Update() override;

  // False when the popup cannot be shown.
  [[nodiscard]] bool Init(bool isWinner, double prize, Ref<RoomLogic> config);
  // Brings the popup in and fills the bar.
  Routine HandleXpChanges();

  Ref<Text> Title;
  Ref<Node> XpSection;
  Ref<Text> LevelText;
  Ref<Text> TB_XpPercent;
  Ref<Text> TB_XpTitle;
  Ref<Image> LevelProgressBar;
  Ref<Node> PlayAgain;
  // The medal area.
  Ref<Node> Left;

 private:
  void SetUpXpBar();
  void ShowPromotion() const;
  void SetMedalInfo() const;
  void ShowOutcome(double prize) const;
  void ShowPresents(double bonus) const;
  void SetUpPlayAgain();
  void ShowClimb() const;
  void NewLevelReached();
  Routine ShowLevelUpPopUp();
  Routine UpdateMainPopUpStats();

  Ref<RoomLogic> RoomConfig;
  XpClimb climb;
};

}  // namespace cards
