// A window onto a larger content node, moved by dragging, by inertia and by the mouse wheel.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace platform {

class ScrollView : public Component, public DragListener {
 public:
  void Declare(Declaration& declare) override;

  Ref<Node> Content() const;
  // From (0, 0), showing the content's bottom left, to (1, 1).
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  // In units a second.
  Vec2 Velocity() const;
  void StopMovement();
  bool IsDragging() const;
  // Moves the content as little as brings that node into view.
  void Reveal(const Ref<Node>& node);

  // With the normalised position, whenever the content has moved.
  Signal<Vec2> Scrolled;
};

}  // namespace platform
