// Keeps a run's routines and counts its steps. Only the platform layer uses it directly.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/motion/routine.h"

namespace platform {

class Scheduler {
 public:
  static Scheduler& Current();

  int64_t StepCount() const { return stepCount_; }
  void BeginStep() { ++stepCount_; }
  void ResumeTimedRoutines();
  void ResumeEndOfFrameRoutines();

  Running Start(const Ref<Object>& owner, Routine routine);
  void EndRoutinesOf(const Ref<Object>& owner);
  // Ends the routines that such an object owns, and those that are inside one of its member routines.
  void EndRoutinesUsing(const std::function<bool(const Object&)>& isGoing);
  void EndAllRoutines();

  // What a wait's condition threw, on its way to the `co_await`.
  std::exception_ptr conditionError;

 private:
  void EndRoutinesIf(const std::function<bool(const detail::Strand&)>& matches);

  std::vector<std::shared_ptr<detail::Strand>> strands_;
  int64_t stepCount_ = 0;
};

// One phase of a step.
void AdvanceTweens();
void KillAllTweens();

}  // namespace platform
