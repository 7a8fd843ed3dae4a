// What the player sees between the end of a Bingo round and the game-ended popup.
#pragma once

#include "bingo/prelude.h"
#include "core/config/room_config.h"
#include "core/events/game_events.h"

namespace bingo {

// Of the table's scene it needs "PlayerSquares" and "OpponentSquares" (children "1" to "25", each with a
// "Marked"), "CenterCards" (children "Center0" to "Center4"), "PopUpsCanvas" and "LevelUpCanvas".
class BingoRoundEndManager : public Component {
 public:
  struct Statics {
    // The popup that the last round end created.
    Ref<Node> BingoGameEndedPopup;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  void Declare(Declaration& declare) override;
  void Start() override;

  void RoundEnded(const BingoGameEndedEvent& ge, bool isWonRound, bool isGameOver,
                  std::shared_ptr<const BingoRoomConfig> roomConfig, Color particlesColor);
  void HideQuitPopup();
  void ShowGameEndedPopupButtons();
  // The way on when the popup could not be made.
  void ShowControlsAfterPopup();

  // Set by the table before RoundEnded.
  std::vector<BingoSquareBonusModel> CollectedBonuses;

  Ref<Node> QuitPopup;
  Ref<Node> BoardWinAnimation;
  Ref<Node> BoardLoseAnimation;
  // Offered after a won round that leaves rounds to play.
  Ref<Node> ContinueControl;
  Ref<Node> CoinsAnimationCollectSmall;
  Ref<Node> CoinsAnimationCollectBig;

 private:
  Routine WaitForTweensToEnd();
  void BeginAnimations();
  void ShowQuitPopup();
  Routine HideAll();
  void PulseWinningLine() const;
  Routine ShowPopUp(double wait);

  Ref<Node> PlayerSquares;
  Ref<Node> OpponentSquares;
  std::string SceneName;
  Ref<Node> PopupsContainer;

  BingoGameEndedEvent eventData;
  bool IsWinner = false;
  bool IsGameOver = false;
  std::shared_ptr<const BingoRoomConfig> RoomConfig;
  Color ParticlesColor;
};

}  // namespace bingo
