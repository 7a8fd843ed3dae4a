#include "platform/scene/component.h"

#include "platform/scene/scene_tree.h"

namespace platform {
namespace {

Routine CallAfter(double seconds, std::function<void()> action) {
  co_await Seconds(seconds);
  action();
}

}  // namespace

// Most components have no update of their own, and cost nothing from their first step on.
void Component::Update() { hasUpdate_ = false; }

void Component::SetEnabled(bool enabled) {
  if (isEnabled_ == enabled) return;
  isEnabled_ = enabled;
  if (isCreated_) SceneTree::Current().Reconcile(*this);
}

void Component::Remove() { SceneTree::Current().Doom(*this); }

Running Component::After(double seconds, std::function<void()> action) {
  return Run(CallAfter(seconds, std::move(action)));
}

}  // namespace platform
