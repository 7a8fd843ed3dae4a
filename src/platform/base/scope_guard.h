// Gives something back when a scope is left, also when a routine is ended in the middle.
#pragma once

#include <functional>
#include <utility>

namespace platform {

// The action must not throw. In a routine it may outlive the routine's owner, so it holds Refs, not `this`.
class ScopeGuard {
 public:
  explicit ScopeGuard(std::function<void()> action) : action_(std::move(action)) {}
  ~ScopeGuard() {
    if (action_) action_();
  }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

  void Dismiss() { action_ = nullptr; }

 private:
  std::function<void()> action_;
};

}  // namespace platform
