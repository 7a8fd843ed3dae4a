// Mouse and touch input as components hear it.
#pragma once

#include "platform/scene/node.h"

namespace platform {

// Positions are on the canvas.
struct PointerEvent {
  Vec2 position;
  // Since the last event.
  Vec2 delta;
  Vec2 pressPosition;
  // The node that is being dragged, if any.
  Ref<Node> dragged;
};

// A component takes part by also deriving from these. A press lands on the topmost touch target, and each
// kind of event goes to the nearest node at or above it with an enabled listener of that kind.
class PressListener {
 public:
  virtual ~PressListener() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the node that was pressed, with no drag in between.
  virtual void OnPointerClick(const PointerEvent&) {}
};

class DragListener {
 public:
  virtual ~DragListener() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

class DropListener {
 public:
  virtual ~DropListener() = default;
  // Comes before the dragged node's OnEndDrag.
  virtual void OnDrop(const PointerEvent&) = 0;
};

namespace Pointer {

Vec2 Position();
bool IsDown();
// True during the step in which it went down, wherever that was.
bool WasPressed();
// A pressed mouse button counts as one.
int FingerCount();

}  // namespace Pointer
}  // namespace platform
