/*
 * Dragging, the wheel and calls from code move the content at once through Shift, after holding
 * the wanted offset against Leeway. Update then lets Coast glide the content or bring it back
 * while no drag is on, and compares its position with that of the previous step. The difference
 * feeds the velocity during a drag and decides whether listeners are told, so the code that moves
 * the content announces nothing itself.
 */
#include "platform/ui/scroll_view.h"

#include "platform/run/environment.h"
#include "platform/ui/shown_nodes.h"

namespace platform {
namespace {

// The share of its speed that coasting content keeps over a step: about an eighth over a second.
constexpr double Glide = 0.967;
// In units per second, like velocity_.
constexpr double RestingSpeed = 8;
// The share of a pull beyond the end that the content follows, and of the way back that a step covers.
constexpr double Give = 0.35;
constexpr double SpringBack = 0.2;
constexpr double WheelNotch = 120;

Vec2 Nearest(Vec2 point, const Rect& rect) {
  return {std::clamp(point.x, rect.min.x, rect.max.x), std::clamp(point.y, rect.min.y, rect.max.y)};
}

// The upright box around `node` in the space of `space`, which lies above it. Scales further up, such as that
// of a popup that grows from nothing, play no part.
Rect RectIn(Ref<Node> node, const Ref<Node>& space) {
  Rect rect = node->LocalRect();
  for (; node && node != space; node = node->Parent()) rect = ToParent(*node).Around(rect);
  return rect;
}

}  // namespace

REGISTER_COMPONENT(ScrollView);

void ScrollView::Declare(Declaration& declare) {
  declare.Field("content", content_);
  declare.Field("direction", direction_, {"vertical", "horizontal", "both"});
  declare.Field("inertia", hasInertia_);
  declare.Field("elastic", isElastic_);
  declare.Field("scrolled", scrolled_);
}

Ref<Node> ScrollView::Content() const { return content_ ? content_ : GetNode()->FirstChild(); }
void ScrollView::StopMovement() { velocity_ = {}; }
bool ScrollView::IsDragging() const { return isDragging_; }

Vec2 ScrollView::AlongAxes(Vec2 offset) const {
  return {direction_ == Direction::Vertical ? 0 : offset.x,
          direction_ == Direction::Horizontal ? 0 : offset.y};
}

// Up is positive y. With a view 100 high and content 300 high resting at its top, y runs from 0 to
// 200. Content smaller than the view has no excess, which leaves only the offset that puts it at
// the top left. A locked axis is 0 in both corners, so Nearest never moves the content along it.
Rect ScrollView::Leeway() const {
  if (!Content()) return {};
  const Rect view = GetNode()->LocalRect();
  const Rect content = RectIn(Content(), GetNode());
  const Vec2 toTopLeft{view.min.x - content.min.x, view.max.y - content.max.y};
  const Vec2 excess = content.Size() - view.Size();
  return {AlongAxes({toTopLeft.x - std::max(0.0f, excess.x), toTopLeft.y}),
          AlongAxes({toTopLeft.x, toTopLeft.y + std::max(0.0f, excess.y)})};
}

void ScrollView::Shift(Vec2 offset) {
  if (const Ref<Node> content = Content()) content->SetPosition(content->Position() + offset);
}

void ScrollView::ScrollBy(Vec2 offset) {
  StopMovement();
  Shift(Nearest(offset, Leeway()));
}

void ScrollView::ResizeContent(Vec2 size) {
  const Rect before = RectIn(Content(), GetNode());
  Content()->SetSize(size);
  const Rect after = RectIn(Content(), GetNode());
  // Resizing can move the edges, so the top left is put back first. Shrunken content may then end
  // short of the view, which the second shift mends unless a drag is on.
  Shift(AlongAxes({before.min.x - after.min.x, before.max.y - after.max.y}));
  if (!isDragging_) Shift(Nearest({}, Leeway()));
}

Vec2 ScrollView::NormalizedPosition() const {
  const Rect leeway = Leeway();
  const Vec2 range = leeway.Size();
  // With a range of 200, the top has 200 left to rise and gives 1; after rising 50 it has 150 left
  // and gives 0.75. Without a range the answer is the top left.
  return {range.x > 0 ? leeway.max.x / range.x : 0, range.y > 0 ? leeway.max.y / range.y : 1};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  const Rect leeway = Leeway();
  ScrollBy(leeway.max - Vec2{leeway.Size().x * position.x, leeway.Size().y * position.y});
}

void ScrollView::Reveal(const Ref<Node>& node) {
  const Rect view = GetNode()->LocalRect();
  const Rect target = RectIn(node, GetNode());
  // Zero if the node is already in view. For a view from 0 to 100 and a node from 120 to 150 the
  // bounds are -120 and -50, so the content moves by -50 and the node's top meets the view's.
  const auto least = [](float a, float b) { return std::clamp(0.0f, std::min(a, b), std::max(a, b)); };
  ScrollBy({least(view.min.x - target.min.x, view.max.x - target.max.x),
            least(view.min.y - target.min.y, view.max.y - target.max.y)});
}

void ScrollView::Wheel(Vec2 notches) {
  // Most mice have only the one wheel.
  if (direction_ == Direction::Horizontal && notches.x == 0) notches.x = -notches.y;
  if (!isDragging_) ScrollBy(notches * -WheelNotch);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  if (!Content()) return;
  isDragging_ = true;
  grip_ = GetNode()->ToLocal(event.pressPosition);
  gripped_ = Content()->Position();
  StopMovement();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!isDragging_ || !Content()) return;
  // Measured from the grip and not from the last event, so the pull beyond an end does not add up:
  // at the top, a pointer 100 too low holds the content 35 down, however many events arrive.
  const Vec2 wanted =
      AlongAxes(gripped_ + GetNode()->ToLocal(event.position) - grip_ - Content()->Position());
  const Vec2 allowed = Nearest(wanted, Leeway());
  Shift(allowed + (wanted - allowed) * (isElastic_ ? Give : 0));
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  isDragging_ = false;
  if (!hasInertia_) StopMovement();
}

void ScrollView::OnDisable() {
  isDragging_ = false;
  StopMovement();
}

void ScrollView::Coast() {
  const Rect leeway = Leeway();
  // Zero while the content is within its ends, else the shortest way back.
  const Vec2 overshoot = Nearest({}, leeway);
  if (overshoot.Length() > 0.01) {
    // Content that starts out of place is put right at once.
    const bool springs = isElastic_ && lastPosition_ && overshoot.Length() > 0.5;
    StopMovement();
    Shift(overshoot * (springs ? SpringBack : 1));
    return;
  }
  if (velocity_ == Vec2{}) return;
  const Vec2 wanted = velocity_ * FrameTime;
  const Vec2 allowed = Nearest(wanted, leeway);
  Shift(allowed);
  // An axis that has met its end loses its speed, while the other glides on.
  velocity_ = Vec2{allowed.x == wanted.x ? velocity_.x : 0, allowed.y == wanted.y ? velocity_.y : 0} * Glide;
  if (velocity_.Length() < RestingSpeed) StopMovement();
}

void ScrollView::Update() {
  const Ref<Node> content = Content();
  if (!content) return;
  if (!isDragging_) Coast();

  const Vec2 moved = content->Position() - lastPosition_.value_or(content->Position());
  // Stored before the listeners run, so that a move made by one of them is noticed in the next
  // step.
  lastPosition_ = content->Position();
  // Half old, half new: this evens out jerky input, and a pointer held still before release halves
  // the speed at each step, so the content is not flung.
  if (isDragging_) velocity_ = (velocity_ + moved * (1 / FrameTime)) * 0.5;
  if (moved == Vec2{}) return;
  scrolled_.Invoke(GetNode());
  Scrolled.Raise(NormalizedPosition());
}

}  // namespace platform
