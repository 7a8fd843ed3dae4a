// Lifetime: objects that can go away, and the references that notice.
#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace platform {

class Object;

namespace detail {

// Anchors are pooled and never freed; one that is handed on gets a new generation.
struct Anchor {
  Object* target = nullptr;
  uint64_t generation = 0;
};

[[noreturn]] void ThrowMissingObject();

// The part of Ref that is the same for every type. It is trivially copyable on purpose: g++ 12 copies a
// lambda inside a `co_await` expression bit by bit and destroys it twice.
class Handle {
 public:
  Handle() = default;
  explicit Handle(const Object* object);

  Object* Target() const { return anchor_ && anchor_->generation == generation_ ? anchor_->target : nullptr; }

 private:
  Anchor* anchor_ = nullptr;
  uint64_t generation_ = 0;
};

}  // namespace detail

struct MissingObject : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Anything that can own routines, tweens and callbacks: nodes, components and run-wide services.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 protected:
  // From now on every reference to this object tests false.
  void Expire();
  // References test false for the time being, and come back when it is reachable again.
  void SetReachable(bool isReachable);

 private:
  friend class detail::Handle;
  detail::Anchor* anchor_;
};

// Tests false once its target is gone, and throws MissingObject when used then.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : handle_(object) {}
  Ref(std::nullptr_t) {}
  template <class U>
  requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
      : handle_(other.handle_) {}

  explicit operator bool() const { return handle_.Target() != nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    Object* target = handle_.Target();
    if (!target) detail::ThrowMissingObject();
    return static_cast<T*>(target);
  }

  // Empty when the target is gone or is no U.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(handle_.Target());
  }

  bool operator==(const Ref& other) const { return handle_.Target() == other.handle_.Target(); }

 private:
  template <class>
  friend class Ref;
  detail::Handle handle_;
};

}  // namespace platform
