// Gives something back when a scope is left, also when a routine is ended in the middle.
#pragma once

#include <functional>
#include <utility>

namespace platform {

// A node's or component's routines unwind just before it goes. What the action throws is logged.
class ScopeGuard {
 public:
  explicit ScopeGuard(std::function<void()> action) : action_(std::move(action)) {}
  ~ScopeGuard();
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

  void Dismiss() { action_ = nullptr; }

 private:
  std::function<void()> action_;
};

}  // namespace platform
