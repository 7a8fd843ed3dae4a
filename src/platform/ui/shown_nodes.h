// The active nodes from the back to the front: the one order that drawing and hit testing share.
#pragma once

#include <vector>

#include "platform/base/transform.h"
#include "platform/scene/component.h"
#include "platform/scene/component_classes.h"

namespace platform {

// A mask or a scroll view's window.
struct ClipArea {
  Transform toCanvas;
  Rect rect;
  double radius = 0;
  // The area around this one, or -1.
  int outer = -1;
};

// A node with all that it inherits.
struct ShownNode {
  Node* node = nullptr;
  Transform toCanvas;
  double opacity = 1;
  double brightness = 1;
  int layer = 0;
  // The innermost area that clips it, or -1.
  int clip = -1;
};

// Holds plain pointers, so it is good only until the tree changes.
class Button;
class Mask;
class ScrollView;

class ShownNodes {
 public:
  // A pressed button is drawn smaller, but is touched at its full size.
  enum class Purpose { Drawing, Touching };
  explicit ShownNodes(Purpose purpose);
  // Those below these roots alone, as they would be if they were the scene's, woken or not.
  ShownNodes(Purpose purpose, const std::vector<Ref<Node>>& roots);

  // Only those with components.
  const std::vector<ShownNode>& Nodes() const { return nodes_; }
  const ClipArea& Clip(int index) const { return clips_.at(index); }
  // Whether the point lies in the node's rectangle and is not clipped away.
  bool Covers(const ShownNode& shown, Vec2 point) const;

 private:
  void Visit(Node& node, const ShownNode& parent);
  void ApplyComponent(const Component& component, ShownNode& shown);

  Purpose purpose_;
  ComponentClasses<Mask, ScrollView, Button> classes_;
  std::vector<ShownNode> nodes_;
  std::vector<ClipArea> clips_;
};

Transform ToParent(const Node& node);
// Negative inside the rectangle, whose corners have that radius.
double DistanceToEdge(const Rect& rect, double radius, Vec2 point);

}  // namespace platform
