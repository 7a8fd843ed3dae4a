/*
 * Builds the tweens that move, scale, turn, fade and shake a node. Each hands TweenValue a
 * function that yields the starting value and one that writes the values in between, so the start
 * is read from the node by the tween rather than fixed here.
 */
#include <cmath>

#include "platform/scene/node.h"

namespace platform {
namespace {

using GetPoint = Vec2 (Node::*)() const;
using SetPoint = void (Node::*)(Vec2);

Tween GlidePoint(Node* node, GetPoint get, SetPoint set, Vec2 to, double seconds) {
  // Shared because the two lambdas hold separate copies of what they capture: begin fills in the
  // start and show reads it.
  const auto from = std::make_shared<Vec2>();
  const auto begin = [=] {
    *from = (node->*get)();
    return 0.0;
  };
  // From (2, 10) to (6, 20), a part of 0.25 sets (3, 12.5).
  const auto show = [=](double part) {
    (node->*set)({std::lerp(from->x, to.x, part), std::lerp(from->y, to.y, part)});
  };
  return TweenValue(node, begin, show, 1, seconds);
}

Tween GlideAxis(Node* node, GetPoint get, SetPoint set, float Vec2::*axis, double to, double seconds) {
  const auto write = [=](double value) {
    // Reads the point afresh on each write, so the other coordinate stays free for another tween
    // to change.
    Vec2 point = (node->*get)();
    point.*axis = static_cast<float>(value);
    (node->*set)(point);
  };
  return TweenValue(
      node, [=] { return (node->*get)().*axis; }, write, to, seconds);
}

Tween GlideNumber(Node* node, double (Node::*get)() const, void (Node::*set)(double), double to,
                  double seconds) {
  return TweenValue(node, std::bind_front(get, node), std::bind_front(set, node), to, seconds);
}

}  // namespace

Tween Node::MoveTo(Vec2 position, double seconds) {
  return GlidePoint(this, &Node::Position, &Node::SetPosition, position, seconds);
}

Tween Node::MoveXTo(double x, double seconds) {
  return GlideAxis(this, &Node::Position, &Node::SetPosition, &Vec2::x, x, seconds);
}

Tween Node::MoveYTo(double y, double seconds) {
  return GlideAxis(this, &Node::Position, &Node::SetPosition, &Vec2::y, y, seconds);
}

Tween Node::MoveWorldTo(Vec2 position, double seconds) {
  return GlidePoint(this, &Node::WorldPosition, &Node::SetWorldPosition, position, seconds);
}

Tween Node::MoveWorldXTo(double x, double seconds) {
  return GlideAxis(this, &Node::WorldPosition, &Node::SetWorldPosition, &Vec2::x, x, seconds);
}

Tween Node::ScaleTo(Vec2 scale, double seconds) {
  return GlidePoint(this, &Node::Scale, &Node::SetScale, scale, seconds);
}

Tween Node::RotateTo(double degrees, double seconds) {
  return GlideNumber(this, &Node::Rotation, &Node::SetRotation, degrees, seconds);
}

Tween Node::OpacityTo(double opacity, double seconds) {
  return GlideNumber(this, &Node::Opacity, &Node::SetOpacity, opacity, seconds);
}

// Adds whole units to wherever the node is, so that shakes overlap without leaving it displaced.
Tween Node::Shake(double strength, double seconds) {
  const auto tremble = [this, strength, seconds, last = Vec2()](double part) mutable {
    const double reach = strength * (1 - part);
    const double time = part * seconds;
    // Truncation ends the motion early: with strength 4 the reach is below 1 after part 0.75, and
    // both offsets are zero.
    const Vec2 offset{std::trunc(reach * std::sin(time * 71)), std::trunc(reach * std::sin(time * 53))};
    // Only the change since the last call is added: offsets of 3 and then 1 add 3 and then -2. At
    // part 1 the offset is zero, which takes back the rest.
    position_ = position_ + (offset - std::exchange(last, offset));
  };
  return TweenValue(
             this, [] { return 0.0; }, tremble, 1, seconds)
      .WithEase(Ease::Linear);
}

}  // namespace platform
