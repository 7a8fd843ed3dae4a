// Counts down, towards a stored end or for a number of seconds, and raises a bus event at zero.
#pragma once

#include <string>
#include <string_view>

#include "core/prelude.h"

namespace core {

// "09:05:07", or from a whole day up "3 DAYS".
std::string CountdownText(int seconds);

// A stored countdown runs between the UTC date-times under `TriggerEventName` + "Start" and + "End"; the
// operations that read them throw when one is missing.
class Timer : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Update() override;

  // An empty name keeps `TriggerEventName`.
  void Init(std::string_view eventNameToTrigger);
  void StartCountDown();
  // Without stored times. Fractions of a second are dropped.
  void JustCount(double seconds);
  // Also moves the stored end.
  void DerceaseRemainningTime(int minutes);
  void FinishCountdown();

  std::string RemainingTime() const { return CountdownText(RemainingSeconds()); }
  int RemainingSeconds() const;
  bool IsCounting() const { return _isCounting; }
  bool IsFinishCountdown() const { return _remainingTimeInSec <= 0; }
  // The share that has passed, from 0 to 1.
  double FillAmount() const;

  Ref<Text> OptionalTextField;
  std::string TriggerEventName;

 private:
  double totalSeconds = 0;
  double _remainingTimeInSec = 0;
  bool _isCounting = false;
};

}  // namespace core
