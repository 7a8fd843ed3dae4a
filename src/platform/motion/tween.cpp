/*
 * Plays glides and sequences from one list per run. AdvanceTweens adds a step to the elapsed time
 * of each tween outside a sequence and passes it to PlayTo, which picks the loop and writes the
 * value. A sequence is a tween without a value of its own: it turns its progress into a local time
 * for each part and plays the parts with that. Handles share the state, so a change through one
 * copy shows in the others.
 */
#include "platform/motion/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/scheduler.h"
#include "platform/run/environment.h"
#include "platform/run/run_state.h"

namespace platform {
namespace {

// Times are sums of steps, so they fall a hair short of round figures.
constexpr double Margin = 1e-6;

}  // namespace

// A glide of one number, or a sequence of parts.
struct detail::TweenState {
  struct Part {
    double start;
    std::shared_ptr<TweenState> tween;
  };

  bool IsPlaying() const { return !isOver && !isKilled && owner; }
  // A delay of 0.5 and 3 loops of 2 seconds give 6.5. Endless counts as one loop here.
  double Span() const { return delay + seconds * std::max(loops, 1); }

  bool Moves(const Ref<Object>& target) const {
    return IsPlaying() && (owner == target || std::ranges::any_of(parts, [&](const Part& part) {
                             return part.tween->Moves(target);
                           }));
  }

  void Kill() {
    isKilled = true;
    for (const Part& part : parts) part.tween->Kill();
  }

  // Kills only the parts that belong to the target; a sequence with another owner plays on.
  void KillWhatMoves(const Ref<Object>& target) {
    if (owner == target) Kill();
    for (const Part& part : parts) part.tween->KillWhatMoves(target);
  }

  void PlayGuarded(double time) {
    try {
      PlayTo(time);
    } catch (const std::exception& error) {
      // An exception from a part arrives here through its sequence, so the whole sequence is
      // killed.
      Kill();
      EngineLog::Exception(error, owner);
    }
  }

  // `time` counts from before the delay, and never goes back.
  void PlayTo(double time) {
    if (!IsPlaying() || time < delay - Margin) return;
    // The start value is read once, after the delay, and kept when a sequence loops.
    if (!std::exchange(hasBegun, true) && read) from = read();

    const bool isAtEnd = loops != Endless && time >= Span() - Margin;
    // A tween applied at creation has only its completion left to raise.
    if (!isAppliedAlready) PlayLoops(time - delay, isAtEnd);
    // What was just written or completed may have killed this tween.
    if (!isAtEnd || !IsPlaying()) return;
    // Set before the completion, so that a callback calling Complete cannot raise it twice.
    isOver = true;
    completed.Raise();
  }

  void PlayLoops(double time, bool isAtEnd) {
    // With 2 seconds and 3 loops, time 5 gives loop 2 at progress 0.5. At the end the last loop is
    // wanted at progress 1, not a fourth at 0.
    const int wanted = isAtEnd ? loops - 1 : seconds > 0 ? static_cast<int>(time / seconds) : 0;
    while (loop < wanted && IsPlaying()) {
      // A long step still finishes each loop it passes, so parts are not skipped.
      ShowInLoop(1);
      ++loop;
      // A loop that goes back starts where the last one ended; only a forward loop needs the
      // rewind.
      if (!IsGoingBack()) Rewind();
    }
    if (IsPlaying()) ShowInLoop(isAtEnd || seconds <= 0 ? 1 : time / seconds - loop);
  }

  bool IsGoingBack() const { return loopKind == LoopKind::BackAndForth && loop % 2 == 1; }

  void ShowInLoop(double progress) {
    if (IsGoingBack()) return Pose(1 - progress);
    Write(progress);
    // A part's completion may add to the sequence.
    for (size_t i = 0; i < parts.size() && IsPlaying(); ++i) {
      // A copy, since adding a part may move the vector's contents.
      const Part part = parts[i];
      part.tween->PlayTo(Eased(ease, progress) * seconds - part.start);
    }
  }

  void Write(double progress) {
    if (write) write(std::lerp(from, to, Eased(ease, progress)));
  }

  // Shows a moment that has been played before, without completions.
  void Pose(double progress) {
    if (!hasBegun || isKilled || !owner) return;
    Write(progress);
    // Backwards, so that where several parts write the same value, the earliest has the last word.
    for (size_t i = parts.size(); i-- > 0;) {
      TweenState& tween = *parts[i].tween;
      const double time = Eased(ease, progress) * seconds - parts[i].start - tween.delay;
      // A part that has not started at this moment gets a time below 0, which Eased turns into its
      // start value. A part already past its end is left alone.
      if (time <= tween.seconds) tween.Pose(tween.seconds > 0 ? time / tween.seconds : 0);
    }
  }

  void Rewind() {
    Pose(0);
    ReopenParts();
  }

  // Parts can play and complete again, but keep their start values, and killed ones stay killed.
  void ReopenParts() {
    for (const Part& part : parts) {
      part.tween->isOver = false;
      part.tween->loop = 0;
      part.tween->ReopenParts();
    }
  }

  void ApplyAtOnce() {
    hasBegun = isAppliedAlready = true;
    // Kept so that TakeBack can restore the value.
    from = read();
    Write(1);
  }

  // It turns out to be meant for later.
  void TakeBack() {
    if (!std::exchange(isAppliedAlready, false)) return;
    // Has to come before hasBegun is cleared, because Pose ignores a tween that has not begun.
    Pose(0);
    hasBegun = false;
  }

  Ref<Object> owner;
  double delay = 0;
  double seconds = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopKind loopKind = LoopKind::Restart;
  Signal<> completed;

  std::function<double()> read;
  std::function<void(double)> write;
  double from = 0;
  double to = 0;
  // In the order of their starts.
  std::vector<Part> parts;
  double lastThenStart = 0;

  // Advances only outside a sequence; a part gets its time from the sequence.
  double elapsed = 0;
  int loop = 0;
  bool hasBegun = false;
  bool isAppliedAlready = false;
  bool isInSequence = false;
  bool isOver = false;
  bool isKilled = false;
};

namespace {

using detail::TweenState;

struct Tweens {
  std::vector<std::shared_ptr<TweenState>> all;
};

std::vector<std::shared_ptr<TweenState>>& AllTweens() { return RunState<Tweens>().all; }

std::shared_ptr<TweenState> NewTween(const Ref<Object>& owner) {
  auto state = std::make_shared<TweenState>();
  state->owner = owner;
  AllTweens().push_back(state);
  return state;
}

}  // namespace

Tween Tween::WithEase(Ease ease) const {
  if (state_) state_->ease = ease;
  return *this;
}

Tween Tween::WithDelay(double seconds) const {
  if (state_ && seconds > 0) {
    // An instant tween has already written its value, which must be undone until the delay is
    // over.
    state_->TakeBack();
    state_->delay = seconds;
  }
  return *this;
}

Tween Tween::WithLoops(int count, LoopKind kind) const {
  if (state_) {
    // A count of 0 plays once, and any negative count is endless.
    state_->loops = count < 0 ? Endless : std::max(count, 1);
    state_->loopKind = kind;
  }
  return *this;
}

Tween Tween::OnComplete(Callback<> callback) const {
  if (state_) state_->completed.Add(std::move(callback));
  return *this;
}

bool Tween::IsPlaying() const { return state_ && state_->IsPlaying(); }

void Tween::Kill() const {
  if (state_) state_->Kill();
}

void Tween::Complete() const {
  if (!IsPlaying()) return;
  // The completion may assign to this very handle.
  const auto state = state_;
  // Ends with the loop now playing: in loop 4, loops becomes 5. An endless tween would otherwise
  // never count as at its end.
  if (state->loops == Endless) state->loops = state->loop + 1;
  state->PlayGuarded(state->Span());
}

Wait Tween::operator co_await() const {
  return {Wait::Kind::Condition, 0, [tween = *this] { return !tween.IsPlaying(); }};
}

// The default ease would bend the time that the parts are played with.
Sequence::Sequence(const Ref<Object>& owner) : Tween(NewTween(owner)) { state_->ease = Ease::Linear; }

Sequence& Sequence::Then(const Tween& tween) {
  // After Then with 1 second and With with 2 seconds, both start at 0 and the next Then starts at
  // 2.
  state_->lastThenStart = state_->seconds;
  return With(tween);
}

Sequence& Sequence::With(const Tween& tween) { return At(state_->lastThenStart, tween); }

Sequence& Sequence::At(double seconds, const Tween& tween) {
  if (!tween.state_) return *this;
  tween.state_->TakeBack();
  tween.state_->isInSequence = true;
  auto& parts = state_->parts;
  // Parts with equal starts keep the order in which they were added.
  parts.insert(std::ranges::upper_bound(parts, seconds, {}, &TweenState::Part::start),
               {seconds, tween.state_});
  state_->seconds = std::max(state_->seconds, seconds + tween.state_->Span());
  return *this;
}

Sequence& Sequence::Pause(double seconds) {
  state_->seconds += std::max(0.0, seconds);
  // A With after a pause starts at the pause's end.
  state_->lastThenStart = state_->seconds;
  return *this;
}

Sequence& Sequence::Call(Callback<> callback) {
  // An empty sequence of length 0, whose completion is the callback.
  return Then(Sequence(state_->owner).OnComplete(std::move(callback)));
}

Tween TweenValue(const Ref<Object>& owner, std::function<double()> read, std::function<void(double)> write,
                 double to, double seconds) {
  const auto state = NewTween(owner);
  state->read = std::move(read);
  state->write = std::move(write);
  state->to = to;
  state->seconds = std::max(0.0, seconds);
  // It stays in the list, so a completion attached afterwards is raised in the next AdvanceTweens.
  if (owner && state->seconds == 0) state->ApplyAtOnce();
  return Tween(state);
}

bool IsAnyTweenPlaying() {
  return std::ranges::any_of(AllTweens(), [](const auto& tween) {
    // Parts are passed over because their sequence stands for them.
    return tween->IsPlaying() && !tween->isInSequence && tween->loops != Endless;
  });
}

bool IsTweening(const Ref<Object>& owner) {
  return std::ranges::any_of(AllTweens(), [&](const auto& tween) { return tween->Moves(owner); });
}

void KillTweensOf(const Ref<Object>& owner) {
  for (const auto& tween : AllTweens()) tween->KillWhatMoves(owner);
}

void AdvanceTweens() {
  auto& tweens = AllTweens();
  // Those that completions add begin in the next step.
  for (size_t i = 0, count = tweens.size(); i < count; ++i) {
    TweenState& tween = *tweens[i];
    if (!tween.isInSequence) tween.PlayGuarded(tween.elapsed += FrameTime);
  }
  // What an ended tween holds is let go only once the list is in order again.
  std::vector<std::shared_ptr<TweenState>> ended;
  for (auto& tween : tweens) {
    // Parts leave the list but live on in their sequence. Moving a pointer out leaves null, which
    // the erase below removes.
    if (tween->isInSequence || !tween->IsPlaying()) ended.push_back(std::move(tween));
  }
  std::erase(tweens, nullptr);
}

void KillAllTweens() {
  // The list is emptied before the first kill, and no completions are raised.
  for (const auto& tween : std::exchange(AllTweens(), {})) tween->Kill();
}

}  // namespace platform
