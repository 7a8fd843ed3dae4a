// What the player sees between the end of a Bingo round and the game-ended popup.
#pragma once

#include "bingo/prelude.h"
#include "cards/roundend/round_end_base.h"
#include "core/config/room_config.h"
#include "core/events/game_events.h"

namespace bingo {

// Of the table's scene it needs "PlayerSquares" and "OpponentSquares" (children "1" to "25", each with a
// "Marked"), "CenterCards" (children "Center0" to "Center4"), "PopUpsCanvas" and "LevelUpCanvas".
class BingoRoundEndManager : public RoundEndBase {
 public:
  // The popup that the last round end created.
  static Ref<Node> BingoGameEndedPopup() { return Shared().GameEndedPopup; }

  void Declare(Declaration& declare) override;
  void Start() override;

  void RoundEnded(const BingoGameEndedEvent& ge, bool isWonRound, bool isGameOver,
                  std::shared_ptr<const BingoRoomConfig> roomConfig, Color particlesColor);
  Routine ShowPopUp(double wait) override;
  void ShowGameEndedPopupButtons();

  // Set by the table before RoundEnded.
  std::vector<BingoSquareBonusModel> CollectedBonuses;

  Ref<Node> BoardWinAnimation;
  Ref<Node> BoardLoseAnimation;
  // Laid round each square of the winning line.
  Template WinningFrame;
  // Offered after a won round that leaves rounds to play.
  Ref<Node> ContinueControl;

 private:
  void BeginAnimations() override;
  void ShowOpponentLeft() override;
  Routine HideAll();
  void PulseWinningLine() const;

  Ref<Node> PlayerSquares;
  Ref<Node> OpponentSquares;

  BingoGameEndedEvent eventData;
  std::shared_ptr<const BingoRoomConfig> RoomConfig;
  Color ParticlesColor;
};

}  // namespace bingo
