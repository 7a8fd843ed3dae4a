/*
 * Runs coroutines over many steps. Start wraps a routine in a Strand, a stack of routines that
 * await one another, and Resume runs the top one until something sets a wait. ResumeTimedRoutines
 * later looks at waits for time and conditions, ResumeEndOfFrameRoutines at the rest, and both go
 * on through Resume. Stopping leads to End, which puts off the unwinding while the strand's own
 * code is still executing.
 */
#include "platform/motion/routine.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/scheduler.h"
#include "platform/run/environment.h"
#include "platform/run/run_state.h"

namespace platform {

struct detail::Strand {
  struct Frame {
    std::coroutine_handle<> handle;
    PromiseBase* promise;
  };

  Strand(const Ref<Object>& owner, Routine routine) : owner(owner), root(std::move(routine)) {
    Enter(root->handle_.promise(), root->handle_);
  }

  // Also called in the middle of Resume, when a routine awaits another; the loop there then goes
  // on with the new top frame.
  void Enter(PromiseBase& promise, std::coroutine_handle<> handle) {
    promise.strand = this;
    frames.push_back({handle, &promise});
  }

  bool CanGoOn() const {
    const auto hasLostSubject = [](const Frame& frame) {
      // No subject means that the routine has no object to lose; a subject that has become null
      // means that its object is gone.
      return frame.promise->subject && !*frame.promise->subject;
    };
    return !isEnded && owner && std::ranges::none_of(frames, hasLostSubject);
  }

  bool Uses(const std::function<bool(const Object&)>& matches) const {
    const auto isMatch = [&](const Ref<Object>& object) { return object && matches(*object); };
    return isMatch(owner) || std::ranges::any_of(frames, [&](const Frame& frame) {
             return isMatch(frame.promise->subject.value_or(nullptr));
           });
  }

  void Resume() {
    isExecuting = true;
    wait.reset();
    while (!wait && !frames.empty()) {
      frames.back().handle.resume();
      // A finished inner routine is popped without setting a wait, so the loop resumes the outer
      // one at once, which picks up the result.
      if (!wait && frames.back().handle.done()) Leave();
    }
    isExecuting = false;
    // Catches up on an End that was asked for during execution and could only mark the strand.
    if (frames.empty() || !CanGoOn()) End();
  }

  // An inner routine's exception is picked up by the one that awaits it.
  void Leave() {
    const std::exception_ptr error = frames.back().promise->error;
    frames.pop_back();
    if (!frames.empty() || !error) return;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
      EngineLog::Exception(thrown, owner);
    }
  }

  void ResumeIfDue(Scheduler& scheduler) {
    // Suspend sets dueStep at least one step ahead, so a condition is not looked at again in the
    // step that began the wait.
    if (wait->kind == Wait::Kind::EndOfFrame || static_cast<double>(scheduler.StepCount()) < dueStep) return;
    if (wait->kind == Wait::Kind::Condition && !IsConditionMet(scheduler)) return;
    Resume();
  }

  bool IsConditionMet(Scheduler& scheduler) {
    bool isMet = true;
    std::exception_ptr error;
    isExecuting = true;
    try {
      isMet = wait->isOver();
    } catch (const std::exception&) {
      // isMet stays true, so the routine resumes and Wait::await_resume throws the error inside
      // it.
      error = std::current_exception();
    }
    isExecuting = false;
    // The condition itself may have stopped the routine.
    if (!CanGoOn()) {
      End();
      return false;
    }
    scheduler.conditionError = error;
    return isMet;
  }

  // Destroying the outermost frame unwinds those inside it.
  void End() {
    isEnded = true;
    if (isExecuting) return;
    frames.clear();
    wait.reset();
    // The routine moves to a local first, so that if its unwinding calls End again, that call
    // finds nothing left to destroy.
    const std::optional<Routine> unwinding = std::move(root);
    root.reset();
  }

  Ref<Object> owner;
  std::optional<Routine> root;
  std::vector<Frame> frames;
  std::optional<Wait> wait;
  double dueStep = 0;
  bool isExecuting = false;
  bool isEnded = false;
};

void detail::EnterRoutine(PromiseBase& outer, PromiseBase& inner, std::coroutine_handle<> innerHandle) {
  outer.strand->Enter(inner, innerHandle);
}

Wait detail::WaitFor(std::function<bool()> condition, bool wanted) {
  return {Wait::Kind::Condition, 0,
          [condition = std::move(condition), wanted] { return condition() == wanted; }};
}

Wait::Wait(Kind kind, double seconds, std::function<bool()> isOver)
    : kind(kind), seconds(seconds), isOver(std::move(isOver)) {}

// If FrameTime were 1/60, 0.5 seconds would be 30 steps. A wait of 0 still takes one step, which
// NextFrame relies on.
void Wait::Suspend(detail::PromiseBase& routine) {
  // The margin keeps a time that is a whole number of steps from rounding up to one more.
  const double steps = std::max(1.0, std::ceil(seconds / FrameTime - 1e-4));
  routine.strand->dueStep = static_cast<double>(Scheduler::Current().StepCount()) + steps;
  // Having a wait is what ends the loop in Resume.
  routine.strand->wait = *this;
}

void Wait::await_resume() const {
  if (kind != Kind::Condition) return;
  // Taking the error out keeps it from surfacing at a later wait.
  if (const auto error = std::exchange(Scheduler::Current().conditionError, nullptr))
    std::rethrow_exception(error);
}

Wait Seconds(double seconds) { return {Wait::Kind::Seconds, seconds}; }

Wait NextFrame() { return Seconds(0); }

Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }

bool Running::IsRunning() const {
  const auto strand = strand_.lock();
  return strand && strand->CanGoOn();
}

void Running::Stop() const {
  if (const auto strand = strand_.lock()) strand->End();
}

// The copied handle holds only a weak pointer, so waiting does not keep the strand alive.
Wait Running::operator co_await() const {
  return {Wait::Kind::Condition, 0, [running = *this] { return !running.IsRunning(); }};
}

Running RunFor(const Ref<Object>& owner, Routine routine) {
  return Scheduler::Current().Start(owner, std::move(routine));
}

void StopRoutinesOf(const Ref<Object>& owner) { Scheduler::Current().EndRoutinesOf(owner); }

Scheduler& Scheduler::Current() { return RunState<Scheduler>(); }

Running Scheduler::Start(const Ref<Object>& owner, Routine routine) {
  // Without an owner the routine is destroyed unstarted, and the empty handle reports that it is
  // not running.
  if (!owner) return {};
  const auto strand = std::make_shared<detail::Strand>(owner, std::move(routine));
  // Listed before it first runs, so that stopping the owner's routines from inside reaches this
  // one too.
  strands_.push_back(strand);
  strand->Resume();
  return Running(strand);
}

// The list grows while it is walked, and shrinks only here.
void Scheduler::ResumeTimedRoutines() {
  for (size_t i = 0; i < strands_.size(); ++i) {
    // The reference outlasts growth of the list, because the strands live on the heap.
    detail::Strand& strand = *strands_[i];
    if (strand.CanGoOn()) {
      strand.ResumeIfDue(*this);
    } else {
      strand.End();
    }
  }
  std::erase_if(strands_, [](const auto& strand) { return strand->isEnded; });
}

void Scheduler::ResumeEndOfFrameRoutines() {
  // The count is fixed up front: routines started during this pass wait for the next one.
  for (size_t i = 0, count = strands_.size(); i < count; ++i) {
    detail::Strand& strand = *strands_[i];
    if (strand.wait && strand.wait->kind == Wait::Kind::EndOfFrame && strand.CanGoOn()) strand.Resume();
  }
}

void Scheduler::EndRoutinesIf(const std::function<bool(const detail::Strand&)>& matches) {
  // The size is read anew each time, so a routine started by another's unwinding is tested as
  // well.
  for (size_t i = 0; i < strands_.size(); ++i) {
    if (matches(*strands_[i])) strands_[i]->End();
  }
}

void Scheduler::EndRoutinesOf(const Ref<Object>& owner) {
  EndRoutinesIf([&](const detail::Strand& strand) { return strand.owner == owner; });
}

void Scheduler::EndRoutinesUsing(const std::function<bool(const Object&)>& isGoing) {
  EndRoutinesIf([&](const detail::Strand& strand) { return strand.Uses(isGoing); });
}

void Scheduler::EndAllRoutines() {
  EndRoutinesIf([](const detail::Strand&) { return true; });
}

}  // namespace platform
