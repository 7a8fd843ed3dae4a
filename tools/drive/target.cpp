/*
 * Turns a target string into scene nodes and works out where a touch would reach them. The tree is
 * walked through active nodes only, each is compared by text, operation or path end, and those
 * that IsShown rejects are dropped. ReachOf then scrolls the node into view and hit-tests points
 * across its visible part until one lands on it. Its answer is either a point or the obstacle in
 * words, which callers can put into an error. Nothing is cached, so each call sees the scene as it
 * is at that moment.
 */
#include "drive/target.h"

#include <algorithm>

#include "platform/scene/canvas.h"
#include "platform/ui/input.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"

namespace drive {
namespace {

// Serves as the limit for both opacity and scale.
constexpr double Faint = 0.02;
// What the canvas shows now.
Rect Canvas() { return {CanvasSize() * -0.5, CanvasSize() * 0.5}; }

// Rectangles that do not meet give a negative size: 0 to 10 and 20 to 30 give min 20 and max 10,
// so -10. IsOnCanvas relies on that sign.
Rect Common(const Rect& a, const Rect& b) {
  return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
          {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

// The search starts at the parent, so a scroll view is never its own surroundings. Without that,
// the recursion in IsOnCanvas and the loop in ReachOf would not end.
Ref<ScrollView> ScrollViewAround(const Ref<Node>& node) {
  return node->Parent() ? node->Parent()->GetAbove<ScrollView>() : Ref<ScrollView>();
}

// Factors multiply up to the root, so two nested opacities of 0.1 make 0.01 and count as faded.
// Scale uses the smaller axis, without its sign, so a mirrored node still counts as shown.
bool IsFadedOrShrunk(const Ref<Node>& node) {
  double opacity = 1;
  double scale = 1;
  for (Ref<Node> step = node; step; step = step->Parent()) {
    opacity *= step->Opacity();
    scale *= std::min(std::abs(step->Scale().x), std::abs(step->Scale().y));
  }
  return opacity < Faint || scale < Faint;
}

bool IsOnCanvas(const Ref<Node>& node) {
  // Inside a scroll view only the view's own place matters, since ReachOf can scroll the node in.
  if (const Ref<ScrollView> view = ScrollViewAround(node)) return IsOnCanvas(view->GetNode());
  const Vec2 overlap = Common(node->WorldRect(), Canvas()).Size();
  // Zero is allowed, so a node without width or height still counts.
  return overlap.x >= 0 && overlap.y >= 0;
}

std::optional<std::string> OwnText(const Ref<Node>& node) {
  const Ref<Text> text = node->Get<Text>();
  if (!text || !text->IsEnabled() || text->Alpha() < Faint) return std::nullopt;
  return text->PlainText();
}

std::vector<std::string> Operations(const Ref<Node>& node) {
  std::vector<std::string> operations;
  if (const Ref<Button> button = node->Get<Button>()) {
    for (const Actions::Call& call : button->Bound.calls) {
      const std::string argument = call.argument.empty() ? "" : "(" + call.argument + ")";
      operations.push_back(call.component + "." + call.operation + argument);
    }
  }
  return operations;
}

// Eats the path from its end while climbing: "Shop/Buy" loses "Buy" at the node, then the slash,
// then "Shop" at its parent. Whole names must match: "BigBuy" on a node "Buy" leaves "Big" with no
// slash and fails.
bool HasPathEnd(Ref<Node> node, std::string_view path) {
  for (; node && path.ends_with(node->Name()); node = node->Parent()) {
    path.remove_suffix(node->Name().size());
    if (path.empty()) return true;
    if (!path.ends_with('/')) return false;
    path.remove_suffix(1);
  }
  return false;
}

// Text matches on any part of it, with line breaks read as spaces. An operation matches with its
// argument or without, so "op:Wildo.ShapeClicked" finds the button of every suit.
bool Matches(const Ref<Node>& node, const std::string& target) {
  if (target.starts_with("text:")) {
    const auto text = OwnText(node);
    return text && Contains(ReplaceAll(*text, "\n", " "), ReplaceAll(target.substr(5), "\n", " "));
  }
  if (target.starts_with("op:")) {
    const std::string wanted = target.substr(3);
    return std::ranges::any_of(Operations(node), [&](const std::string& operation) {
      return EqualsIgnoringCase(operation, wanted) ||
             EqualsIgnoringCase(operation.substr(0, operation.find('(')), wanted);
    });
  }
  return HasPathEnd(node, target);
}

void VisitActive(const Ref<Node>& node, const std::function<void(const Ref<Node>&)>& visit) {
  // An inactive node hides its whole subtree, so nothing below it is visited.
  if (!node->IsActive()) return;
  visit(node);
  for (int index = 0; index < node->ChildCount(); ++index) VisitActive(node->ChildAt(index), visit);
}

// The node that hears a touch on `node`.
Ref<Node> ListenerOf(Ref<Node> node) {
  for (; node; node = node->Parent()) {
    for (const Ref<Component>& component : node->Components()) {
      const bool listens =
          dynamic_cast<PressListener*>(&*component) || dynamic_cast<DragListener*>(&*component);
      if (listens && component->IsEnabled()) return node;
    }
  }
  return {};
}

// No listener counts as not disabled, so a plain picture can still be reached.
bool IsDisabled(const Ref<Node>& listener) {
  if (!listener) return false;
  const Ref<Button> button = listener->Get<Button>();
  const Ref<InputField> field = listener->Get<InputField>();
  return (button && !button->IsInteractable()) || (field && !field->IsInteractable());
}

// The centre first, then further out, as a finger looks for the part that is not covered.
std::vector<Vec2> PointsToTry(const Rect& area) {
  std::vector<Vec2> points;
  // Tries 25 points, the row through the centre first. On an area 100 wide, x goes 0, 20, -20, 40,
  // -40 from the centre, so the outermost points stay 10 inside the edges.
  for (const double y : {0.0, 0.2, -0.2, 0.4, -0.4}) {
    for (const double x : {0.0, 0.2, -0.2, 0.4, -0.4}) {
      points.push_back(area.Centre() + Vec2{area.Size().x * x, area.Size().y * y});
    }
  }
  return points;
}

bool LandsOn(const Ref<Node>& hit, const Ref<Node>& node) {
  const Ref<Node> listener = ListenerOf(node);
  // Hitting nothing is right only for a node whose touches nobody would hear anyway.
  if (!hit) return !listener;
  const bool isWithin = hit == node || hit->IsUnder(node);
  // A control must hear the touch itself; a plain container is reached through whatever it holds.
  if (listener == node && !node->Get<ScrollView>()) return ListenerOf(hit) == node;
  // For example, a touch on a button's picture counts for its label, as the same button hears
  // both.
  return isWithin || node->IsUnder(hit) || (listener && ListenerOf(hit) == listener);
}

}  // namespace

bool IsShown(const Ref<Node>& node) {
  return node && node->IsActiveInScene() && !IsFadedOrShrunk(node) && IsOnCanvas(node);
}

std::vector<Ref<Node>> ShownMatches(const std::string& target) {
  std::vector<Ref<Node>> matches;
  for (const Ref<Node>& root : RootNodes()) {
    VisitActive(root, [&](const Ref<Node>& node) {
      if (Matches(node, target) && IsShown(node)) matches.push_back(node);
    });
  }
  return matches;
}

std::vector<Ref<Node>> ShownControls() {
  std::vector<Ref<Node>> controls;
  for (const Ref<Node>& root : RootNodes()) {
    VisitActive(root, [&](const Ref<Node>& node) {
      const bool hears = std::ranges::any_of(node->Components(), [](const Ref<Component>& component) {
        return component->IsEnabled() && dynamic_cast<PressListener*>(&*component);
      });
      if (hears && !IsDisabled(node) && IsShown(node)) controls.push_back(node);
    });
  }
  return controls;
}

std::optional<std::string> ShownText(const Ref<Node>& node) {
  // A field answers with what it holds, even if empty, and not with a label inside it.
  if (const Ref<InputField> field = node->Get<InputField>()) return field->GetText();
  std::optional<std::string> text;
  VisitActive(node, [&](const Ref<Node>& below) {
    if (!text) text = OwnText(below);
  });
  return text;
}

void DescribeShown(const Ref<Node>& root, Json& list) {
  VisitActive(root, [&](const Ref<Node>& node) {
    // Skips this node only; its children are still visited and may be listed.
    if (!IsShown(node)) return;
    const Rect rect = node->WorldRect();
    Json entry =
        Json::Object({{"path", node->Path()},
                      {"rect", Json::Array({std::lround(rect.min.x), std::lround(rect.min.y),
                                            std::lround(rect.Size().x), std::lround(rect.Size().y)})}});
    if (const auto text = OwnText(node)) entry.Set("text", *text);
    if (const auto operations = Operations(node); !operations.empty()) {
      entry.Set("operations", Json::ArrayOf(operations));
    }
    list.Add(std::move(entry));
  });
}

Reach ReachOf(const Ref<Node>& node) {
  if (!IsShown(node)) return {.obstacle = "is not shown"};
  if (const auto button = node->Get<Button>(); button && !button->IsEnabled())
    return {.obstacle = "is disabled"};
  // Works from the innermost view outwards, as a view may itself lie scrolled away inside another.
  for (auto view = ScrollViewAround(node); view; view = ScrollViewAround(view->GetNode())) view->Reveal(node);

  Ref<Node> cover;
  // The rectangle is read after scrolling, and cut to the canvas so that a node half off the edge
  // is tried on its visible half.
  for (const Vec2 point : PointsToTry(Common(node->WorldRect(), Canvas()))) {
    const Ref<Node> hit = Input::HitTest(point);
    // A disabled control gives both a point and an obstacle, and so counts as out of reach.
    if (LandsOn(hit, node)) return {point, IsDisabled(ListenerOf(hit)) ? "is disabled" : ""};
    if (!cover) cover = hit;
  }
  return {.obstacle = cover ? "is covered by " + cover->Path() : "takes no touches"};
}

Reach ReachOf(const std::string& target) {
  // When no match can be reached, the obstacle of the first in tree order is reported. Matches
  // tried on the way may have been scrolled.
  std::optional<Reach> first;
  for (const Ref<Node>& node : ShownMatches(target)) {
    const Reach reach = ReachOf(node);
    if (reach) return reach;
    if (!first) first = reach;
  }
  return first.value_or(Reach{.obstacle = "is not shown"});
}

}  // namespace drive
