// Sequences that read top to bottom and resume on later frames.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/scene/object.h"

namespace platform {

namespace detail {

// A started routine together with the routines it is waiting inside.
struct Strand;

struct PromiseBase {
  PromiseBase() = default;
  // The first argument of a member routine is its object; the strand ends when that is gone.
  template <class First, class... Rest>
  explicit PromiseBase(First& first, Rest&...) {
    if constexpr (std::derived_from<std::remove_cv_t<First>, Object>) {
      subject = const_cast<std::remove_cv_t<First>*>(&first);
    }
  }

  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void unhandled_exception() { error = std::current_exception(); }

  std::optional<Ref<Object>> subject;
  std::exception_ptr error;
  Strand* strand = nullptr;
};

template <class T>
struct Result {
  void return_value(T result) { value = std::move(result); }
  T Take() { return std::move(*value); }
  std::optional<T> value;
};

template <>
struct Result<void> {
  void return_void() {}
  void Take() {}
};

// Makes `inner` the routine that `outer`'s strand goes on with, at once.
void EnterRoutine(PromiseBase& outer, PromiseBase& inner, std::coroutine_handle<> innerHandle);

}  // namespace detail

// Does nothing until it is given to Run, or awaited by another routine, which then gets its result or
// its exception. Parameters are taken by value, and a lambda with captures is never a routine.
template <class T>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::PromiseBase, detail::Result<T> {
    promise_type() = default;
    template <class First, class... Rest>
    explicit promise_type(First& first, Rest&... rest) : PromiseBase(first, rest...) {}
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> outer) {
    detail::EnterRoutine(outer.promise(), handle_.promise(), handle_);
  }
  T await_resume() {
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    return handle_.promise().Take();
  }

 private:
  friend struct detail::Strand;
  explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

using Routine = Task<void>;

// Something for a routine to `co_await`.
class [[nodiscard]] Wait {
 public:
  enum class Kind { Seconds, EndOfFrame, Condition };

  Wait(Kind kind, double seconds = 0, std::function<bool()> isOver = {});

  Kind kind;
  double seconds = 0;
  std::function<bool()> isOver;

  bool await_ready() const { return kind == Kind::Condition && isOver(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> routine) {
    Suspend(routine.promise());
  }
  void await_resume() const;

 private:
  void Suspend(detail::PromiseBase& routine);
};

// At least until the next frame, even for 0.
Wait Seconds(double seconds);
Wait NextFrame();
// The end of this frame; of the next one when asked for at the end of a frame.
Wait EndOfFrame();

namespace detail {
Wait WaitFor(std::function<bool()> condition, bool wanted);

template <class Condition>
Wait CheckedWaitFor(Condition&& condition, bool wanted) {
  static_assert(std::is_lvalue_reference_v<Condition> || std::is_trivially_copyable_v<Condition>,
                "g++ 12 destroys a lambda inside co_await twice: give this one a name first");
  return WaitFor(condition, wanted);
}
}  // namespace detail

// The condition is looked at now and then once a frame; what it throws comes out of the `co_await`.
template <class Condition>
Wait Until(Condition&& condition) {
  return detail::CheckedWaitFor(std::forward<Condition>(condition), true);
}
template <class Condition>
Wait While(Condition&& condition) {
  return detail::CheckedWaitFor(std::forward<Condition>(condition), false);
}

// A started routine. Dropping it lets the routine go on; `co_await` waits for its end.
class Running {
 public:
  Running() = default;
  explicit Running(std::weak_ptr<detail::Strand> strand) : strand_(std::move(strand)) {}

  bool IsRunning() const;
  // Unwinds it; a routine that stops itself ends at its next wait.
  void Stop() const;
  Wait operator co_await() const;

 private:
  std::weak_ptr<detail::Strand> strand_;
};

// Runs the routine up to its first wait, and on from there for as long as the owner lives.
Running RunFor(const Ref<Object>& owner, Routine routine);
void StopRoutinesOf(const Ref<Object>& owner);

}  // namespace platform
