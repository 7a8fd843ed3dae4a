/*
 * Runs a turn in two stages: the ring empties over TurnTime, then the time bank counts down while
 * the ring blinks. StartCountDown begins a turn and Stop ends it; in between, Update advances one
 * stage per frame. A turn and a pause are tracked apart, so that Continue resumes only if a turn
 * is under way.
 */
#include "cards/table/player_timer.h"

#include <algorithm>

#include "core/events/event_manager.h"
#include "core/sound/sound_manager.h"

namespace cards {
namespace {

constexpr double WarningSeconds = 5;
constexpr double TimerObjectFadeDuration = 0.5;
constexpr double BlinkSeconds = 0.5;

}  // namespace

REGISTER_COMPONENT(PlayerTimer);

void PlayerTimer::Declare(Declaration& declare) {
  declare.Field("TurnTime", TurnTime);
  declare.Field("TimerObject", TimerObject);
  declare.Field("IsOpponentTimer", IsOpponentTimer);
  declare.Field("color1", color1);
  declare.Field("color2", color2);
  declare.Field("color3", color3);
}

void PlayerTimer::OnCreate() {
  TimeBankObject = Child("TimeBank");
  TimeBankText = Child<Text>("TimeBank/TimeBankText");
}

void PlayerTimer::SetTimeBankRemainingTime(double seconds) {
  if (seconds > 0) timeBankRemainingTime = seconds;
}

void PlayerTimer::StartCountDown(double alreadyPassedTimeInSeconds) {
  // A negative argument means a start still to come: with 20 s a turn, -2 gives 22 s left and a
  // full ring for two seconds.
  TimeLeft = TurnTime - alreadyPassedTimeInSeconds;
  TimerObject->SetFill(std::clamp(TimeLeft / TurnTime, 0.0, 1.0));
  IsPlayed5SecSound = false;
  isInTurn = true;
  IsCountDown = !isPaused;
  HideTimeBank();
  EventManager::TriggerEvent(eventNames::PlayerTimerStart);
}

void PlayerTimer::Stop() {
  IsCountDown = isInTurn = false;
  TimerObject->SetFill(0);
  // The flag is set only when this timer played the warning, so an opponent's timer does not cut
  // off the player's sound.
  if (std::exchange(IsPlayed5SecSound, false)) SoundManager::StopSeconderySoundPlayer();
  HideTimeBank();
}

void PlayerTimer::Update() {
  // A turn that is paused before its clock starts still waits for that start, as the server does.
  if (isPaused && isInTurn && TimeLeft > TurnTime)
    TimeLeft = std::max<double>(TurnTime, TimeLeft - FrameTime);
  if (!IsCountDown) return;
  IsTimeBankOn ? RunTimeBank() : RunRing();
  if (!IsOpponentTimer && TimeLeft < WarningSeconds && !std::exchange(IsPlayed5SecSound, true)) {
    SoundManager::PlayTimerSound(TimerSounds::FiveSec);
  }
}

// A turn's clock may start a little in the future, so the ring follows the time left and stays full till
// then.
void PlayerTimer::RunRing() {
  TimeLeft -= FrameTime;
  const double fill = std::clamp(TimeLeft / TurnTime, 0.0, 1.0);
  TimerObject->SetFill(fill);
  // In a turn of 20 s, color1 lasts while more than 10 s are left, color2 while more than 5, and
  // color3 for the rest.
  TimerObject->SetSprite(fill > 0.5 ? color1 : fill > 0.25 ? color2 : color3);
  // The clamp returns exactly 0 once time is up, so the comparison is reliable.
  if (fill == 0) ShowTimeBank();
}

void PlayerTimer::RunTimeBank() {
  // Not refilled by a new turn: what one turn uses is missing in the next, until
  // SetTimeBankRemainingTime replaces it.
  timeBankRemainingTime -= FrameTime;
  if (TimeBankText && timeBankRemainingTime > 0) {
    TimeBankText->SetText(std::to_string(static_cast<int>(timeBankRemainingTime)));
  }
}

void PlayerTimer::ShowTimeBank() {
  IsTimeBankOn = true;
  blinking = Run(Blink());
  FadeTimeBank(1, TimerObjectFadeDuration);
}

void PlayerTimer::HideTimeBank() {
  blinking.Stop();
  if (std::exchange(IsTimeBankOn, false)) FadeTimeBank(0, 0.25);
}

void PlayerTimer::FadeTimeBank(double opacity, double seconds) {
  if (!TimeBankObject) return;
  // Otherwise a fade still running could work against the new one.
  KillTweensOf(TimeBankObject);
  TimeBankObject->OpacityTo(opacity, seconds);
}

Routine PlayerTimer::Blink() {
  // Has no end of its own; HideTimeBank stops it, or it would keep overwriting the next turn's
  // ring.
  for (bool isLit = false;; isLit = !isLit) {
    co_await Seconds(BlinkSeconds);
    TimerObject->SetFill(isLit ? 1 : 0);
  }
}

}  // namespace cards
