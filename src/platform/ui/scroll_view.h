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
  void StopMovement();
  bool IsDragging() const;
  bool ScrollsAlongX() const { return direction_ != Direction::Vertical; }
  bool ScrollsAlongY() const { return direction_ != Direction::Horizontal; }
  // Moves the content as little as brings that node into view.
  void Reveal(const Ref<Node>& node);

  // With the normalised position, whenever the content has moved.
  Signal<Vec2> Scrolled;

  // Moves the content by that much at once, within its bounds.
  void ScrollBy(Vec2 offset);
  // Keeps its top or left edge where it is, whatever its pivot.
  void ResizeContent(Vec2 size);
  void Wheel(Vec2 notches);

  void Update() override;
  void OnDisable() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  enum class Direction { Vertical, Horizontal, Both };

  // The offsets by which the content may move from where it is.
  Rect Leeway() const;
  Vec2 AlongAxes(Vec2 offset) const;
  void Shift(Vec2 offset);
  void Coast();

  Ref<Node> content_;
  Direction direction_ = Direction::Vertical;
  bool hasInertia_ = true;
  bool isElastic_ = true;
  Actions scrolled_;
  bool isDragging_ = false;
  // The pointer's place when the drag began, and the content's.
  Vec2 grip_;
  Vec2 gripped_;
  Vec2 velocity_;
  std::optional<Vec2> lastPosition_;
};

}  // namespace platform
