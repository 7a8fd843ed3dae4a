// The ring round a player's picture that empties over a turn, and the time bank that follows it.
#pragma once

#include "cards/prelude.h"
#include "core/events/table_state.h"

namespace cards {

// It only shows the time: the server decides when it is up.
class PlayerTimer : public TurnTimer {
 public:
  void Declare(Declaration& declare) override;
  void OnCreate() override;
  void Update() override;

  // Raises `PlayerTimerStart`.
  void StartCountDown(double alreadyPassedTimeInSeconds);
  void Stop();
  // A pause lasts until Continue, over the start of a turn too.
  void Pause() { isPaused = true, IsCountDown = false; }
  void Continue() { isPaused = false, IsCountDown = isInTurn; }

  bool IsCounting() const override { return IsCountDown; }
  double SecondsLeft() const override { return TimeLeft; }
  double TimeBankRemainingTime() const { return timeBankRemainingTime; }
  // Ignores 0 or less.
  void SetTimeBankRemainingTime(double seconds);

  int TurnTime = 20;
  double TimeLeft = 0;
  Ref<Image> TimerObject;
  bool IsOpponentTimer = false;
  // The ring above a half, above a quarter, and below.
  Sprite color1;
  Sprite color2;
  Sprite color3;

 private:
  void RunRing();
  void RunTimeBank();
  void ShowTimeBank();
  void HideTimeBank();
  void FadeTimeBank(double opacity, double seconds);
  Routine Blink();

  bool IsPlayed5SecSound = false;
  bool IsCountDown = false;
  bool isInTurn = false;
  bool isPaused = false;
  double timeBankRemainingTime = 60;
  bool IsTimeBankOn = false;
  Ref<Node> TimeBankObject;
  Ref<Text> TimeBankText;
  Running blinking;
};

}  // namespace cards
