/*
 * Each update takes the frame's time off the remainder and either writes the text or, at zero,
 * stops and raises the event. Init and StartCountDown take the remainder from the stored times,
 * JustCount from its argument. StartCountDown leaves the total that FillAmount divides by as it
 * was.
 */
#include "core/ui/timer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/events/event_manager.h"
#include "core/session/stored_time.h"

namespace core {

std::string CountdownText(int seconds) {
  constexpr int Day = 86400;
  // Parts of a day are dropped: 100000 seconds give "1 DAYS", while 3725 give "01:02:05".
  if (seconds >= Day) return fmt::format("{} DAYS", seconds / Day);
  seconds = std::max(seconds, 0);
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

REGISTER_COMPONENT(Timer);

void Timer::Declare(Declaration& declare) {
  declare.Field("OptionalTextField", OptionalTextField);
  declare.Field("TriggerEventName", TriggerEventName);
}

void Timer::Update() {
  if (!_isCounting) return;
  _remainingTimeInSec -= FrameTime;
  if (IsFinishCountdown()) {
    FinishCountdown();
  } else if (OptionalTextField) {
    OptionalTextField->SetText(RemainingTime());
  }
}

void Timer::Init(std::string_view eventNameToTrigger) {
  if (!eventNameToTrigger.empty()) TriggerEventName = eventNameToTrigger;
  totalSeconds = StoredTime(TriggerEventName + "End").SecondsSince(StoredTime(TriggerEventName + "Start"));
  StartCountDown();
}

void Timer::StartCountDown() {
  _remainingTimeInSec = StoredTime(TriggerEventName + "End").SecondsSince(UtcNow());
  _isCounting = true;
}

void Timer::JustCount(double seconds) {
  totalSeconds = _remainingTimeInSec = std::trunc(seconds);
  _isCounting = true;
}

void Timer::DerceaseRemainningTime(int minutes) {
  // The total stays, so the filled share jumps: with 1800 of 3600 seconds left, 10 minutes less
  // moves it from 0.5 to about 0.67.
  _remainingTimeInSec = std::max(0.0, _remainingTimeInSec - 60.0 * minutes);
  Preferences::SetDateTime(TriggerEventName + "End",
                           StoredTime(TriggerEventName + "End").AddMinutes(-minutes));
}

void Timer::FinishCountdown() {
  // Cleared before the event, so that a listener can start the timer again.
  _isCounting = false;
  _remainingTimeInSec = 0;
  if (!TriggerEventName.empty()) EventManager::TriggerEvent(TriggerEventName);
}

int Timer::RemainingSeconds() const {
  // Clamped first, because converting a double outside the range of int is undefined.
  return static_cast<int>(std::clamp<double>(_remainingTimeInSec, INT_MIN, INT_MAX));
}

double Timer::FillAmount() const {
  // The floor of 0 covers a remainder above the total, as before the stored start.
  return _remainingTimeInSec > 0 && totalSeconds > 0 ? std::max(0.0, 1 - _remainingTimeInSec / totalSeconds)
                                                     : 1;
}

}  // namespace core
