// One object of the scene tree: a name, a placement, a rectangle, children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/motion/tween.h"
#include "platform/scene/object.h"

namespace platform {

class Component;
class SceneTree;

// What a node keeps when it gets another parent.
enum class Keep { World, Local };

class Node : public Object {
 public:
  ~Node() override;

  // An empty node, as the last child of `parent` or at the scene's root.
  static Ref<Node> Create(std::string name, const Ref<Node>& parent = {});
  // A copy named "Name(Clone)"; references inside it point into the copy.
  Ref<Node> Clone(const Ref<Node>& parent = {}) const;
  // Takes effect at the end of the frame; destroying twice is harmless.
  void Destroy();
  void DestroyChildren();
  bool IsBeingDestroyed() const;
  // For a root node: it outlives scene loads, with everything below it.
  void KeepAcrossScenes();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The names from the root down, joined by "/".
  std::string Path() const;

  bool IsActive() const { return isActive_; }
  // Whether it and all above it are active.
  bool IsActiveInScene() const { return isActiveInScene_; }
  void SetActive(bool active);

  Ref<Node> Parent() const { return parent_; }
  // Becomes the last child; with no parent, a root.
  void SetParent(const Ref<Node>& parent, Keep keep = Keep::World);
  bool IsUnder(const Ref<Node>& ancestor) const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // Throws when there is no such child.
  Ref<Node> ChildAt(int index) const;
  // Empty when there are no children.
  Ref<Node> FirstChild() const;
  std::vector<Ref<Node>> Children() const;
  // Depth first, without this node; inactive ones too.
  std::vector<Ref<Node>> Descendants() const;
  // By "name" or "name/name", active or not; empty when there is none.
  Ref<Node> Child(std::string_view path) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SendToBack();
  void BringToFront();

  // The pivot's place, from the parent's pivot.
  Vec2 Position() const { return position_; }
  void SetPosition(Vec2 position) { position_ = position; }
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 position);
  Vec2 Scale() const { return scale_; }
  void SetScale(Vec2 scale) { scale_ = scale; }
  void SetScale(double scale) { SetScale({scale, scale}); }
  // Degrees, anticlockwise; whole turns are kept.
  double Rotation() const { return rotation_; }
  void SetRotation(double degrees) { rotation_ = degrees; }
  // Degrees about the vertical axis, drawn as a flip.
  double Flip() const { return flip_; }
  void SetFlip(double degrees) { flip_ = degrees; }
  // As it is now: what it was laid out with, and what it has grown by (see Pins).
  Vec2 Size() const { return (pins_ & Stretching) ? size_ + Growth() : size_; }
  void SetSize(Vec2 size) { size_ = (pins_ & Stretching) ? size - Growth() : size; }
  Vec2 LaidOutSize() const { return size_; }
  void SetLaidOutSize(Vec2 size) { size_ = size; }
  // Within the rectangle, from (0, 0) at its bottom left to (1, 1).
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }

  // The edges of its parent's rectangle that it keeps its distance to, once that is larger than it was laid
  // out, as the canvas is in a window of another shape. Pinned to no edge along an axis, it keeps its place
  // from the parent's centre; pinned to two opposite edges, it grows as much as the parent. Its position
  // stays as it was laid out, and the move is added where it is placed.
  enum Edge : std::uint8_t { Left = 1, Right = 2, Bottom = 4, Top = 8, AllEdges = 15 };
  int Pins() const { return pins_; }
  void SetPins(int edges) { pins_ = static_cast<std::uint8_t>(edges & AllEdges); }
  // Scaled up, keeping its shape, as far as it takes for its rectangle to cover its parent's, as a backdrop.
  bool Covers() const { return covers_; }
  void SetCovers(bool covers) { covers_ = covers; }
  // How much larger than laid out it is, in its own units.
  Vec2 Growth() const;
  // Where its pivot is placed in its parent, and how much it is scaled there, after pins and covering.
  Vec2 PlacedPosition() const;
  Vec2 PlacedScale() const;

  Vec2 ToWorld(Vec2 local) const;
  Vec2 ToLocal(Vec2 world) const;
  Rect LocalRect() const {
    const Vec2 size = Size();
    const Vec2 min{-size.x * pivot_.x, -size.y * pivot_.y};
    return {min, min + size};
  }
  // The upright box around its rectangle.
  Rect WorldRect() const;

  // Multiplies into everything drawn at and below this node.
  double Opacity() const { return opacity_; }
  void SetOpacity(double opacity) { opacity_ = opacity; }
  // False lets touches pass through this node and all below it.
  bool TakesTouches() const { return takesTouches_; }
  void SetTakesTouches(bool takes) { takesTouches_ = takes; }
  // Empty means the parent's layer. Throws for a name that is not in sorting_layers.h.
  std::string_view SortingLayer() const;
  void SetSortingLayer(std::string_view layer);
  // Its place in SortingLayers; -1 for the parent's layer.
  int SortingLayerIndex() const { return sortingLayer_; }

  Tween MoveTo(Vec2 position, double seconds);
  Tween MoveXTo(double x, double seconds);
  Tween MoveYTo(double y, double seconds);
  Tween MoveWorldTo(Vec2 position, double seconds);
  Tween MoveWorldXTo(double x, double seconds);
  Tween ScaleTo(Vec2 scale, double seconds);
  Tween ScaleTo(double scale, double seconds) { return ScaleTo({scale, scale}, seconds); }
  // Whole turns count: from 0 to 720 spins twice.
  Tween RotateTo(double degrees, double seconds);
  Tween OpacityTo(double opacity, double seconds);
  // Trembles about its place by up to `strength` units and comes back to it.
  Tween Shake(double strength, double seconds);

  std::vector<Ref<Component>> Components() const;
  // The first component of that type; empty when there is none.
  template <class T>
  Ref<T> Get() const {
    return static_cast<T*>(FindComponent(&Cast<T>));
  }
  // The T of the child at `path`; empty when either is missing.
  template <class T>
  Ref<T> Child(std::string_view path) const {
    const Ref<Node> child = Child(path);
    return child ? child->Get<T>() : Ref<T>();
  }
  // On this node or below it, depth first, looking only into active children.
  template <class T>
  Ref<T> GetBelow() const {
    const auto found = FindComponentsBelow(&Cast<T>, 1);
    return found.empty() ? Ref<T>() : Ref<T>(static_cast<T*>(found.front()));
  }
  template <class T>
  std::vector<Ref<T>> GetAllBelow() const {
    std::vector<Ref<T>> all;
    for (void* found : FindComponentsBelow(&Cast<T>, SIZE_MAX)) all.emplace_back(static_cast<T*>(found));
    return all;
  }
  // On this node or the nearest above it.
  template <class T>
  Ref<T> GetAbove() const {
    const Ref<T> here = Get<T>();
    return here || !Parent() ? here : Parent()->template GetAbove<T>();
  }
  template <class T>
  Ref<T> Add() {
    auto component = std::make_unique<T>();
    const Ref<T> added = component.get();
    Attach(std::move(component));
    return added;
  }
  void Attach(std::unique_ptr<Component> component);

  // For walks that change nothing on their way, such as drawing and hit testing.
  const std::vector<std::unique_ptr<Node>>& OwnedChildren() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& OwnedComponents() const { return components_; }

 private:
  friend class SceneTree;
  explicit Node(std::string name);

  static constexpr int Stretching = Left | Right | Bottom | Top;
  // How much larger than laid out its parent's rectangle is, or the canvas for a root.
  Vec2 ParentGrowth() const;
  using ComponentCast = void* (*)(Component*);
  template <class T>
  static void* Cast(Component* component) {
    return dynamic_cast<T*>(component);
  }
  void* FindComponent(ComponentCast cast) const;
  std::vector<void*> FindComponentsBelow(ComponentCast cast, size_t most) const;

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec2 position_;
  Vec2 scale_{1, 1};
  Vec2 size_{100, 100};
  std::uint8_t pins_ = 0;
  bool covers_ = false;
  Vec2 pivot_{0.5, 0.5};
  double rotation_ = 0;
  double flip_ = 0;
  double opacity_ = 1;
  int sortingLayer_ = -1;
  bool takesTouches_ = true;
  bool isActive_ = true;
  bool isActiveInScene_ = false;
  bool isDoomed_ = false;
};

// The first active node of that name, or at the end of that "name/name" path; empty when there is none.
Ref<Node> Find(std::string_view path);

template <class T>
Ref<T> Find(std::string_view path) {
  const Ref<Node> node = Find(path);
  return node ? node->Get<T>() : Ref<T>();
}

// The roots of the present scene, then those kept across scenes.
std::vector<Ref<Node>> RootNodes();

// The first T on any active node.
template <class T>
Ref<T> FindAny() {
  for (const Ref<Node>& root : RootNodes()) {
    if (!root->IsActive()) continue;
    if (const Ref<T> found = root->GetBelow<T>()) return found;
  }
  return {};
}

// Does nothing for a node that is already gone.
void Destroy(const Ref<Node>& node);

}  // namespace platform
