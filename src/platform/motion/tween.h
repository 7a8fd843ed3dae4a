// Values that glide over time. Nodes, graphics and audio players offer the usual ones as operations.
#pragma once

#include <functional>
#include <memory>

#include "platform/motion/routine.h"
#include "platform/scene/callback.h"

namespace platform {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuint,
  OutQuint,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  OutBounce,
  OutElastic
};

// Where an ease stands at `progress`, from 0 to 1.
double Eased(Ease ease, double progress);

enum class LoopKind { Restart, BackAndForth };
inline constexpr int Endless = -1;

namespace detail {
struct TweenState;
}

// A handle: dropping it lets the tween play. It ends silently with the thing it moves, eases out
// (quadratic) and reads its start value when it begins. A duration of 0 applies at once, unless a sequence
// takes the tween, which then applies it in its place.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

  Tween WithEase(Ease ease) const;
  Tween WithDelay(double seconds) const;
  // `count` plays in all, or Endless.
  Tween WithLoops(int count, LoopKind kind = LoopKind::Restart) const;
  Tween OnComplete(Callback<> callback) const;

  bool IsPlaying() const;
  // Stops where it stands, without its completion.
  void Kill() const;
  // Jumps to its end, with its completion.
  void Complete() const;
  Wait operator co_await() const;

 protected:
  friend class Sequence;
  std::shared_ptr<detail::TweenState> state_;
};

// Tweens one after another or side by side. It takes over the tweens it is given.
class Sequence : public Tween {
 public:
  explicit Sequence(const Ref<Object>& owner);

  // After everything so far.
  Sequence& Then(const Tween& tween);
  // Together with the last one added by Then.
  Sequence& With(const Tween& tween);
  Sequence& At(double seconds, const Tween& tween);
  Sequence& Pause(double seconds);
  Sequence& Call(Callback<> callback);
};

// Glides any number from what `read` gives at the beginning to `to`.
Tween TweenValue(const Ref<Object>& owner, std::function<double()> read, std::function<void(double)> write,
                 double to, double seconds);

// Endless loops are left out.
bool IsAnyTweenPlaying();
bool IsTweening(const Ref<Object>& owner);
void KillTweensOf(const Ref<Object>& owner);

}  // namespace platform
