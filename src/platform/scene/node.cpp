/*
 * Places nodes, converts between local and world coordinates, and searches the tree by path or by
 * component. New parents, activation, destruction and added components go through the current
 * SceneTree, while placement and sibling order are changed here directly. World positions, growth
 * and covering are worked out anew from the parents at each call, so a change higher up shows in
 * the next answer without any notice being sent down.
 */
#include "platform/scene/node.h"

#include <fmt/format.h>

#include <algorithm>
#include <numbers>

#include "platform/scene/canvas.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sorting_layers.h"

namespace platform {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Turns anticlockwise: (1, 0) by 90 degrees becomes (0, 1). Zero degrees returns the point
// exactly, without rounding.
Vec2 Rotated(Vec2 point, double degrees) {
  if (degrees == 0) return point;
  const double cosine = std::cos(Radians(degrees));
  const double sine = std::sin(Radians(degrees));
  return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
}

// A node that is scaled to nothing has no inverse; what is asked of it is then taken as unscaled.
Vec2 Divided(Vec2 value, Vec2 divisor) {
  const auto divide = [](float a, float b) { return std::abs(b) < 1e-6f ? a : a / b; };
  return {divide(value.x, divisor.x), divide(value.y, divisor.y)};
}

// A flip of 180 degrees gives a cosine of -1 and mirrors x; at 90 the width is practically
// nothing, and ToLocal then divides x as if unscaled.
Vec2 DrawnScale(const Node& node) {
  const Vec2 scale = node.PlacedScale();
  return {scale.x * std::cos(Radians(node.Flip())), scale.y};
}

// Along one axis: how far a node moves when its parent's rectangle grows by `growth`, given the edges it is
// pinned to and both pivots there.
double PinnedShift(bool toLow, bool toHigh, double growth, double pivot, double parentPivot) {
  // The parent grows about its own pivot. With growth 100 and a parent pivot of 0.5, its low edge
  // moves by -50, its high edge by 50 and its centre not at all. A node pinned to both edges with
  // pivot 0 moves by -50, and its own growth of 100 reaches the other edge.
  if (toLow && toHigh) return (pivot - parentPivot) * growth;
  if (toLow) return -parentPivot * growth;
  if (toHigh) return (1 - parentPivot) * growth;
  return (0.5 - parentPivot) * growth;
}

struct WorldPose {
  Vec2 scale{1, 1};
  double rotation = 0;
};

// Scales are multiplied axis by axis and rotations added up to the root. An empty node gives scale
// 1 and rotation 0, which stands for the scene's root when a node loses its parent.
WorldPose PoseOf(Ref<Node> node) {
  WorldPose pose;
  for (; node; node = node->Parent()) {
    pose.scale = {pose.scale.x * node->PlacedScale().x, pose.scale.y * node->PlacedScale().y};
    pose.rotation += node->Rotation();
  }
  return pose;
}

// Tries every sibling of the right name, since names need not be unique.
Node* Follow(const SceneTree::Nodes& nodes, std::string_view path, bool activeOnly) {
  const size_t slash = path.find('/');
  for (const auto& node : nodes) {
    if (node->Name() != path.substr(0, slash) || (activeOnly && !node->IsActive())) continue;
    if (slash == path.npos) return node.get();
    if (Node* found = Follow(node->OwnedChildren(), path.substr(slash + 1), activeOnly)) return found;
  }
  return nullptr;
}

// The first name may match at any depth, but the names after it must follow step by step. For
// "A/B", an A without an active B is passed over and the search goes on below it. An inactive node
// hides everything under it.
Node* SearchActive(const SceneTree::Nodes& nodes, std::string_view path) {
  const size_t slash = path.find('/');
  for (const auto& node : nodes) {
    if (!node->IsActive()) continue;
    if (node->Name() == path.substr(0, slash)) {
      Node* found =
          slash == path.npos ? node.get() : Follow(node->OwnedChildren(), path.substr(slash + 1), true);
      if (found) return found;
    }
    if (Node* found = SearchActive(node->OwnedChildren(), path)) return found;
  }
  return nullptr;
}

void CollectDescendants(const Node& node, std::vector<Ref<Node>>& all) {
  for (const auto& child : node.OwnedChildren()) {
    all.emplace_back(child.get());
    CollectDescendants(*child, all);
  }
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

// Defined here because destroying components_ needs the complete Component, which the header only
// declares.
Node::~Node() = default;

Ref<Node> Node::Create(std::string name, const Ref<Node>& parent) {
  const Ref<Node> node = &SceneTree::Current().CreateDetached(std::move(name));
  // Keep::Local leaves the new node its default placement, so under a parent scaled by 2 it is
  // drawn at 2; Keep::World would shrink it to 0.5.
  node->SetParent(parent, Keep::Local);
  return node;
}

void Node::Destroy() { SceneTree::Current().Doom(*this); }

void Node::DestroyChildren() {
  // The loop walks children_ itself, so Destroy must not take a child out of it at once.
  for (const auto& child : children_) child->Destroy();
}

// Asks upwards, so a node below a doomed one counts without carrying a mark of its own.
bool Node::IsBeingDestroyed() const { return isDoomed_ || (parent_ && parent_->IsBeingDestroyed()); }

void Node::KeepAcrossScenes() { SceneTree::Current().KeepAcrossScenes(*this); }

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void Node::SetActive(bool active) {
  if (std::exchange(isActive_, active) != active) SceneTree::Current().Reconcile(*this);
}

void Node::SetParent(const Ref<Node>& parent, Keep keep) {
  // A loop of parents would make every climb to the root endless.
  if (parent && (&*parent == this || parent->IsUnder(this))) {
    throw std::invalid_argument(Path() + " cannot become a child of itself");
  }
  if (keep == Keep::World && parent != Parent()) {
    // Pose and position are read before the move, since afterwards they would be measured through
    // the new parent. A world scale of 6 under a parent scaled by 2 becomes 3, and a world
    // rotation of 30 under one turned by 90 becomes -60.
    const WorldPose own = PoseOf(this);
    const WorldPose above = PoseOf(parent);
    const Vec2 world = WorldPosition();
    SceneTree::Current().Move(*this, parent ? &*parent : nullptr);
    scale_ = Divided(own.scale, above.scale);
    rotation_ = own.rotation - above.rotation;
    SetWorldPosition(world);
    return;
  }
  SceneTree::Current().Move(*this, parent ? &*parent : nullptr);
}

bool Node::IsUnder(const Ref<Node>& ancestor) const {
  return parent_ && (Parent() == ancestor || parent_->IsUnder(ancestor));
}

Ref<Node> Node::ChildAt(int index) const {
  if (index < 0 || index >= ChildCount())
    throw std::out_of_range(fmt::format("{} has no child {}", Path(), index));
  return children_[index].get();
}

Ref<Node> Node::FirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }

std::vector<Ref<Node>> Node::Children() const {
  std::vector<Ref<Node>> children;
  for (const auto& child : children_) children.emplace_back(child.get());
  return children;
}

std::vector<Ref<Node>> Node::Descendants() const {
  std::vector<Ref<Node>> all;
  CollectDescendants(*this, all);
  return all;
}

Ref<Node> Node::Child(std::string_view path) const {
  Node* found = Follow(children_, path, false);
  // Only a miss writes this, so after a successful search it still holds an earlier failure.
  if (!found) SceneTree::Current().lastFailedSearch = fmt::format("{}/{}", name_, path);
  return found;
}

int Node::SiblingIndex() const {
  const SceneTree::Nodes& siblings = SceneTree::Current().SiblingsOf(*this);
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  SceneTree::Nodes& siblings = SceneTree::Current().SiblingsOf(*this);
  const auto from = siblings.begin() + SiblingIndex();
  const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  // Rotating shifts the nodes in between by one and keeps their order: in a b c d, moving a to 2
  // gives b c a d, and moving d to 1 gives a d b c. Only the owning pointers move, so node
  // addresses stay valid.
  if (from < to) {
    std::rotate(from, from + 1, to + 1);
  } else {
    std::rotate(to, from, from + 1);
  }
}

void Node::SendToBack() { SetSiblingIndex(0); }

void Node::BringToFront() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Vec2 Node::ParentGrowth() const {
  if (parent_) return parent_->Growth();
  return CanvasSize() - LaidOutCanvas;
}

Vec2 Node::Growth() const {
  const bool alongX = (pins_ & (Left | Right)) == (Left | Right);
  const bool alongY = (pins_ & (Bottom | Top)) == (Bottom | Top);
  // Growth passes down only through nodes stretched along that axis. One that is pinned to a
  // single edge has none there, so nothing below it shifts or grows along it.
  if (!alongX && !alongY) return {};
  const Vec2 growth = ParentGrowth();
  return {alongX ? growth.x : 0, alongY ? growth.y : 0};
}

Vec2 Node::PlacedPosition() const {
  const Vec2 growth = ParentGrowth();
  if (growth == Vec2{}) return position_;
  const Vec2 parentPivot = parent_ ? parent_->pivot_ : Vec2{0.5, 0.5};
  return position_ + Vec2{PinnedShift(pins_ & Left, pins_ & Right, growth.x, pivot_.x, parentPivot.x),
                          PinnedShift(pins_ & Bottom, pins_ & Top, growth.y, pivot_.y, parentPivot.y)};
}

Vec2 Node::PlacedScale() const {
  if (!covers_ || size_.x <= 0 || size_.y <= 0) return scale_;
  const Vec2 cover = parent_ ? parent_->Size() : CanvasSize();
  // The larger ratio wins and 1 is the floor, so it never shrinks: 100 by 200 in a parent of 300
  // by 300 gives 3 and 1.5, hence 300 by 600 before its own scale. The check above keeps a zero
  // size from being a divisor.
  const double factor = std::max({1.0, 1.0 * cover.x / size_.x, 1.0 * cover.y / size_.y});
  return scale_ * factor;
}

Vec2 Node::WorldPosition() const { return parent_ ? parent_->ToWorld(PlacedPosition()) : PlacedPosition(); }

void Node::SetWorldPosition(Vec2 position) {
  // The bracket is the shift that pins add, which doesn't depend on position_. To be placed at 120
  // with a shift of 50, the node stores 70.
  position_ = (parent_ ? parent_->ToLocal(position) : position) - (PlacedPosition() - position_);
}

Vec2 Node::ToWorld(Vec2 local) const {
  const Vec2 scale = DrawnScale(*this);
  // Scale, then rotation, then position; ToLocal undoes them in the opposite order, starting from
  // the root, and both must change together.
  const Vec2 inParent = PlacedPosition() + Rotated({local.x * scale.x, local.y * scale.y}, rotation_);
  return parent_ ? parent_->ToWorld(inParent) : inParent;
}

Vec2 Node::ToLocal(Vec2 world) const {
  const Vec2 inParent = parent_ ? parent_->ToLocal(world) : world;
  return Divided(Rotated(inParent - PlacedPosition(), -rotation_), DrawnScale(*this));
}

Rect Node::WorldRect() const {
  const auto [low, high] = LocalRect();
  Rect box{ToWorld(low), ToWorld(low)};
  // All four corners count, because a rotation can make any of them the outermost: a square of 100
  // turned by 45 degrees needs a box about 141 wide.
  for (const Vec2 corner : {ToWorld(high), ToWorld({low.x, high.y}), ToWorld({high.x, low.y})}) {
    box.min = {std::min(box.min.x, corner.x), std::min(box.min.y, corner.y)};
    box.max = {std::max(box.max.x, corner.x), std::max(box.max.y, corner.y)};
  }
  return box;
}

std::string_view Node::SortingLayer() const { return sortingLayer_ < 0 ? "" : SortingLayers[sortingLayer_]; }

void Node::SetSortingLayer(std::string_view layer) {
  const auto found = std::ranges::find(SortingLayers, layer);
  if (found == SortingLayers.end() && !layer.empty()) {
    throw std::invalid_argument(fmt::format("There is no sorting layer \"{}\"", layer));
  }
  sortingLayer_ = layer.empty() ? -1 : static_cast<int>(found - SortingLayers.begin());
}

std::vector<Ref<Component>> Node::Components() const {
  std::vector<Ref<Component>> components;
  for (const auto& component : components_) components.emplace_back(component.get());
  return components;
}

void Node::Attach(std::unique_ptr<Component> component) {
  SceneTree::Current().Attach(*this, std::move(component));
}

// The result is a T* turned into void*, so it must be cast back to that same T; with several bases
// its address can differ from the Component's.
void* Node::FindComponent(ComponentCast cast) const {
  for (const auto& component : components_) {
    if (void* found = cast(component.get())) return found;
  }
  return nullptr;
}

std::vector<void*> Node::FindComponentsBelow(ComponentCast cast, size_t most) const {
  std::vector<void*> all;
  const auto collect = [&](const auto& self, const Node& node) -> void {
    for (const auto& component : node.components_) {
      if (void* found = cast(component.get()); found && all.size() < most) all.push_back(found);
    }
    for (const auto& child : node.children_) {
      // Only children are tested for being active; the node that the search starts from is looked
      // at even when inactive.
      if (child->isActive_ && all.size() < most) self(self, *child);
    }
  };
  collect(collect, *this);
  return all;
}

Ref<Node> Find(std::string_view path) {
  SceneTree& tree = SceneTree::Current();
  Node* found = SearchActive(tree.SceneRoots(), path);
  // Kept roots are searched only after the whole scene, so a scene node wins over a kept one of
  // the same name.
  if (!found) found = SearchActive(tree.KeptRoots(), path);
  if (!found) tree.lastFailedSearch = path;
  return found;
}

std::vector<Ref<Node>> RootNodes() {
  const SceneTree& tree = SceneTree::Current();
  std::vector<Ref<Node>> roots;
  for (const auto& root : tree.SceneRoots()) roots.emplace_back(root.get());
  for (const auto& root : tree.KeptRoots()) roots.emplace_back(root.get());
  return roots;
}

void Destroy(const Ref<Node>& node) {
  if (node) node->Destroy();
}

}  // namespace platform
