// A piece of behaviour on a node.
#pragma once

#include <memory>
#include <string_view>

#include "platform/motion/routine.h"
#include "platform/scene/declaration.h"
#include "platform/scene/node.h"

namespace platform {

class Component : public Object {
 public:
  // Names the fields that content sets and the operations it may call. Only these fields are copied.
  virtual void Declare(Declaration&) {}
  // For the packer, once the whole detached tree has its fields: throws when the content makes no sense.
  virtual void Check() {}

  // Once, as soon as its node is active and the whole scene or copy has its fields.
  virtual void OnCreate() {}
  // Whenever it becomes enabled on an active node, and whenever that ends.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Once, before its first update, so that its creator can set fields first.
  virtual void Start() {}
  // Every step, while it is enabled on an active node. An override does not call this one.
  virtual void Update();
  // Only for a component that had its OnCreate.
  virtual void OnDestroy() {}
  virtual void OnFocus(bool /*hasFocus*/) {}
  virtual void OnPause(bool /*isPaused*/) {}

  Ref<Node> GetNode() const { return node_; }
  // The name it is registered under.
  std::string_view TypeName() const;
  bool IsEnabled() const { return isEnabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return isEnabled_ && node_ && node_->IsActiveInScene(); }
  // Takes this component off its node at the end of the frame.
  void Remove();

  template <class T>
  Ref<T> Get() const {
    return GetNode()->Get<T>();
  }
  Ref<Node> Child(std::string_view path) const { return GetNode()->Child(path); }
  template <class T>
  Ref<T> Child(std::string_view path) const {
    return GetNode()->Child<T>(path);
  }

  // Runs at once up to its first wait, goes on while the node is inactive, and ends with this component.
  Running Run(Routine routine) { return RunFor(this, std::move(routine)); }
  Running After(double seconds, std::function<void()> action);
  void StopRoutines() { StopRoutinesOf(this); }

 private:
  friend class SceneTree;
  Node* node_ = nullptr;
  bool isEnabled_ = true;
  bool isCreated_ = false;
  // Between OnEnable and OnDisable.
  bool isLive_ = false;
  bool isStarted_ = false;
  bool hasUpdate_ = true;
  bool isDestroyed_ = false;
};

namespace detail {
bool RegisterComponent(std::string_view name, const std::type_info& type,
                       std::unique_ptr<Component> (*make)());
}

}  // namespace platform

// Lets content name the component. Written once, in its source file, inside its namespace.
#define REGISTER_COMPONENT(Type)                                                               \
  [[maybe_unused]] static const bool registered##Type = ::platform::detail::RegisterComponent( \
      #Type, typeid(Type), [] { return std::unique_ptr<::platform::Component>(new Type); })
