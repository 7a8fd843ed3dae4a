/*
 * Copies a node tree in two passes. The first builds new nodes and components and records which
 * copy stands for which original; the second carries the declared fields over and turns references
 * within the tree towards the copies. The result grows as a detached tree and joins its parent
 * only after both passes have succeeded.
 */
#include <any>
#include <deque>
#include <unordered_map>

#include "platform/motion/scope_guard.h"
#include "platform/scene/detached.h"
#include "platform/scene/field_visitor.h"
#include "platform/scene/registry.h"

namespace platform {
namespace {

using Counterparts = std::unordered_map<const Object*, Object*>;

class FieldReader : public FieldVisitor<FieldReader> {
 public:
  void Visit(const auto& value) { values.emplace_back(value); }
  std::deque<std::any> values;
};

class FieldWriter : public FieldVisitor<FieldWriter> {
 public:
  FieldWriter(std::deque<std::any> values, const Counterparts& counterparts)
      : values_(std::move(values)), counterparts_(counterparts) {}

  template <class T>
  void Visit(T& value) {
    // Reader and writer go through the same Declare, so the n-th field takes the n-th value. A
    // differing count or type makes at or any_cast throw.
    value = std::any_cast<T>(std::move(values_.at(next_++)));
    if constexpr (std::is_same_v<T, Ref<Object>>) value = InCopy(value);
    if constexpr (std::is_same_v<T, Actions>) {
      for (Actions::Call& call : value.calls) call.target = InCopy(call.target).template As<Node>();
    }
  }

 private:
  Ref<Object> InCopy(const Ref<Object>& target) const {
    // Null is never a key, so an empty reference comes back unchanged, as does one to an object
    // outside the copied tree.
    const auto found = counterparts_.find(target ? &*target : nullptr);
    return found == counterparts_.end() ? target : found->second;
  }

  std::deque<std::any> values_;
  size_t next_ = 0;
  const Counterparts& counterparts_;
};

class TreeCopier {
 public:
  void CopyShape(const Node& source, Node& copy) {
    counterparts_[&source] = &copy;
    CopyProperties(source, copy);
    for (const auto& component : source.OwnedComponents()) AddTwin(*component, copy);
    for (const auto& child : source.OwnedChildren()) CopyShape(*child, *Node::Create(child->Name(), &copy));
  }

  // Only once the whole shape stands can references be pointed into it.
  void CopyFields() const {
    for (const auto& [source, twin] : twins_) {
      FieldReader reader;
      source->Declare(reader);
      FieldWriter writer(std::move(reader.values), counterparts_);
      twin->Declare(writer);
    }
  }

 private:
  static void CopyProperties(const Node& source, Node& copy) {
    copy.SetActive(source.IsActive());
    copy.SetPosition(source.Position());
    copy.SetScale(source.Scale());
    copy.SetRotation(source.Rotation());
    copy.SetFlip(source.Flip());
    copy.SetLaidOutSize(source.LaidOutSize());
    copy.SetPins(source.Pins());
    copy.SetCovers(source.Covers());
    copy.SetPivot(source.Pivot());
    copy.SetOpacity(source.Opacity());
    copy.SetTakesTouches(source.TakesTouches());
    copy.SetSortingLayer(source.SortingLayer());
  }

  void AddTwin(Component& source, Node& copy) {
    std::unique_ptr<Component> twin = MakeComponent(source.TypeName());
    // TypeName is empty for an unregistered type, for which MakeComponent returns null.
    if (!twin) throw std::logic_error(source.GetNode()->Path() + " has a component that is not registered");
    twin->SetEnabled(source.IsEnabled());
    counterparts_[&source] = twin.get();
    twins_.emplace_back(&source, twin.get());
    copy.Attach(std::move(twin));
  }

  Counterparts counterparts_;
  std::vector<std::pair<Component*, Component*>> twins_;
};

}  // namespace

Ref<Node> Node::Clone(const Ref<Node>& parent) const {
  const Ref<Node> copy = CreateDetached(name_ + "(Clone)");
  // If a later step throws, this frees the half-built copy, which is still detached.
  ScopeGuard discard([copy] { DiscardDetached(copy); });
  TreeCopier copier;
  copier.CopyShape(*this, *copy);
  copier.CopyFields();
  discard.Dismiss();
  // Joining comes last, so that hooks woken by an active parent see fields already filled and
  // pointing into the copy.
  AttachDetached(copy, parent);
  return copy;
}

}  // namespace platform
