// What the round ends of the card duel and of Bingo do alike.
#pragma once

#include <string_view>

#include "cards/prelude.h"

namespace cards {

// A game's round end stores its record, calls Begin, and goes on from BeginAnimations to ShowPopUp.
class RoundEndBase : public Component {
 public:
  struct Statics {
    // The game-ended popup on screen, of either game. It ends with its scene.
    Ref<Node> GameEndedPopup;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  // The round end of the present table; empty while the round is on.
  static Ref<RoundEndBase> OfTable();

  void Declare(Declaration& declare) override;
  // Finds `PopupsContainer`.
  void Start() override;

  void HideQuitPopup();
  virtual Routine ShowPopUp(double wait) = 0;
  // Lets the player go on when the game-ended popup cannot be shown.
  void ShowControlsAfterPopup();
  void RestartCollectAnimations();

  Ref<Node> QuitPopup;
  Ref<Node> CoinsAnimationCollectSmall;
  Ref<Node> CoinsAnimationCollectBig;
  Ref<Node> PopupsContainer;
  bool IsWinner = false;
  bool IsGameOver = false;

 protected:
  // Logs and stores the outcome, and calls BeginAnimations once no tween is playing.
  void Begin(bool isWonRound, bool isGameOver);
  virtual void BeginAnimations() = 0;
  // For a round that a quit or a time-out ended: the quit popup, the next popup, or nothing.
  void ShowQuitPopup(bool isTimeOut);
  // Turns the quit popup, which is made for a time-out, into the news that the opponent has left.
  virtual void ShowOpponentLeft() = 0;
  // Unloads the tie marks and waits for the end of the frame.
  Routine MakeRoomForPopups();
  // "Prefabs/RoundEnd/" + name, out of sight under `PopupsContainer`, kept in `GameEndedPopup`. When there
  // is none it reports that, shows the fallback controls and answers nothing.
  Ref<Node> CreateGameEndedPopup(std::string_view name);
  // The chips won; 0 for the loser.
  double Prize() const;

 private:
  Routine WaitForTweensToEnd();
};

}  // namespace cards
