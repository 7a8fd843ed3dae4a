// Functions to call later that end silently with their owner.
#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "platform/run/engine_log.h"
#include "platform/scene/object.h"

namespace platform {

// Written `{this, &Lobby::Refresh}` or `{this, [this] { ... }}`. Run-wide work is owned by `RunOwner()`.
// Calling an empty callback does nothing; an exception that escapes is logged, not passed on.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  template <std::invocable<Args...> Function>
  requires(!std::is_member_function_pointer_v<Function>) Callback(Ref<Object> owner, Function function)
      : owner_(std::move(owner)), function_(std::move(function)) {}
  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method> && std::invocable<Method, Owner*, Args...> Callback(
      Owner* owner, Method method)
      : owner_(owner), function_([owner, method](Args... args) { (owner->*method)(args...); }) {}

  explicit operator bool() const { return static_cast<bool>(owner_); }
  const Ref<Object>& Owner() const { return owner_; }

  void operator()(Args... args) const {
    if (!owner_) return;
    // The call may assign to this very callback.
    const auto function = function_;
    const Ref<Object> owner = owner_;
    try {
      function(args...);
    } catch (const std::exception& error) {
      EngineLog::Exception(error, owner);
    }
  }

 private:
  Ref<Object> owner_;
  std::function<void(Args...)> function_;
};

// Callbacks that hear one kind of news, in the order in which they were added.
template <class... Args>
class Signal {
 public:
  void Add(Callback<Args...> listener) {
    std::erase_if(listeners_, [](const auto& other) { return !other; });
    listeners_.push_back(std::move(listener));
  }
  void Remove(const Ref<Object>& owner) {
    std::erase_if(listeners_, [&](const auto& listener) { return listener.Owner() == owner; });
  }
  void RemoveIf(bool (*matches)(const Callback<Args...>&)) { std::erase_if(listeners_, matches); }
  void Clear() { listeners_.clear(); }
  bool IsEmpty() const {
    for (const auto& listener : listeners_) {
      if (listener) return false;
    }
    return true;
  }

  // Reaches those who listened when it began.
  void Raise(Args... args) const {
    for (const auto& listener : std::vector(listeners_)) listener(args...);
  }

 private:
  std::vector<Callback<Args...>> listeners_;
};

}  // namespace platform
