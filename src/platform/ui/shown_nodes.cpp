/*
 * Walks the tree with parents before children, handing each node a copy of its parent's state to
 * which it adds its own transform, opacity, layer and clip. The resulting list is then sorted by
 * layer. Clip areas are linked by index from the innermost outwards, and Covers follows that
 * chain.
 */
#include "platform/ui/shown_nodes.h"

#include <utility>

#include "platform/scene/sorting_layers.h"
#include "platform/ui/button.h"
#include "platform/ui/mask.h"
#include "platform/ui/scroll_view.h"

namespace platform {
namespace {

constexpr int DefaultLayer = std::ranges::find(SortingLayers, "Default") - SortingLayers.begin();

bool IsInside(const Transform& toCanvas, const Rect& rect, double radius, Vec2 point) {
  const auto toLocal = toCanvas.Inverse();
  // A transform with no inverse, such as one with a scale of zero, contains no point.
  return toLocal && DistanceToEdge(rect, radius, (*toLocal)(point)) <= 0;
}

bool IsInside(const ClipArea& clip, Vec2 point) {
  const auto toLocal = clip.toCanvas.Inverse();
  if (!toLocal) return false;
  return DistanceToEdge(clip.rect, clip.radius, (*toLocal)(point)) <= 0;
}

}  // namespace

Transform ToParent(const Node& node) {
  Vec2 scale = node.PlacedScale();
  // A turn about the upright axis, in degrees: 60 halves the width, 90 leaves none and 180 mirrors
  // it.
  if (node.Flip() != 0) scale.x *= static_cast<float>(std::cos(node.Flip() * std::numbers::pi / 180));
  return Transform::Placing(node.PlacedPosition(), scale, node.Rotation());
}

double DistanceToEdge(const Rect& rect, double radius, Vec2 point) {
  const Vec2 offset = point - rect.Centre();
  // Both are measured from the centre of the nearest corner's circle. In a square of 100 with
  // radius 10, the corner itself gives 10 and 10, so about 14.1 - 10 = 4.1, which is outside.
  const double x = std::abs(offset.x) - rect.Size().x / 2 + radius;
  const double y = std::abs(offset.y) - rect.Size().y / 2 + radius;
  return (x > 0 && y > 0 ? std::sqrt(x * x + y * y) : std::max(x, y)) - radius;
}

ShownNodes::ShownNodes(Purpose purpose) : ShownNodes(purpose, RootNodes()) {}

ShownNodes::ShownNodes(Purpose purpose, const std::vector<Ref<Node>>& roots) : purpose_(purpose) {
  for (const Ref<Node>& root : roots) Visit(*root, {.layer = DefaultLayer});
  // Has to be stable: within a layer, the order of the tree decides what lies in front.
  std::ranges::stable_sort(nodes_, {}, &ShownNode::layer);
}

bool ShownNodes::Covers(const ShownNode& shown, Vec2 point) const {
  if (!IsInside(shown.toCanvas, shown.node->LocalRect(), 0, point)) return false;
  for (int index = shown.clip; index >= 0; index = Clip(index).outer) {
    if (!IsInside(Clip(index), point)) return false;
  }
  return true;
}

void ShownNodes::Visit(Node& node, const ShownNode& parent) {
  if (!node.IsActive()) return;
  // Leaves out everything below the node as well.
  if (purpose_ == Purpose::Drawing ? node.Opacity() <= 0 : !node.TakesTouches()) return;

  ShownNode shown = parent;
  shown.node = &node;
  shown.toCanvas = parent.toCanvas * ToParent(node);
  shown.opacity *= node.Opacity();
  if (node.SortingLayerIndex() >= 0) shown.layer = node.SortingLayerIndex();
  for (const auto& component : node.OwnedComponents()) {
    if (component->IsEnabled()) ApplyComponent(*component, shown);
  }

  // Comes after the components, so a node is clipped by its own mask. One without components still
  // passes its state on.
  if (!node.OwnedComponents().empty()) nodes_.push_back(shown);
  for (const auto& child : node.OwnedChildren()) Visit(*child, shown);
}

void ShownNodes::ApplyComponent(const Component& component, ShownNode& shown) {
  // The index follows the order of the class list in the header, and the casts below depend on it.
  const int index = classes_.IndexOf(component);
  if (index == 0 || index == 1) {
    const double radius = index == 0 ? static_cast<const Mask&>(component).Radius() : 0;
    clips_.push_back({shown.toCanvas, shown.node->LocalRect(), radius, shown.clip});
    shown.clip = static_cast<int>(clips_.size()) - 1;
  } else if (index == 2 && purpose_ == Purpose::Drawing) {
    const auto& button = static_cast<const Button&>(component);
    const Rect rect = shown.node->LocalRect();
    const double scale = button.DrawnScale();
    // Scales about the centre: at 0.9 a centre at 50 goes to 5 + 45 = 50.
    shown.toCanvas = shown.toCanvas * Transform::Placing(rect.Centre() * (1 - scale), {scale, scale});
    shown.brightness = std::min(shown.brightness, button.DrawnBrightness());
  }
}

}  // namespace platform
