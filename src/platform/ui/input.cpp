/*
 * Queues input as closures and plays them in order in Dispatch, turning finger positions into
 * presses, clicks, drags and drops on nodes. A Finger record lives as long as its finger is down:
 * PutFinger creates it, MoveFinger may turn it into a drag, and LiftFinger removes it and decides
 * between a drop, a click and neither. Keys and typing bypass the fingers and go to the focused
 * InputField. The queue, the fingers and the flags that Pointer reads share one InputState for the
 * run.
 */
#include "platform/ui/input.h"

#include <algorithm>
#include <map>

#include "platform/run/environment.h"
#include "platform/run/run_state.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/shown_nodes.h"

namespace platform {
namespace {

// How far a finger may slip, in units, and still be tapping.
constexpr double DragThreshold = 14;

struct Finger {
  PointerEvent event;
  // The nodes that heard the press, and that would hear a drag.
  Ref<Node> pressed;
  // Emptied once the drag begins; from then on the node is in event.dragged.
  Ref<Node> draggable;
};

struct InputState {
  std::vector<std::function<void()>> queue;
  std::map<int, Finger> fingers;
  Vec2 position;
  bool wasPressed = false;
  bool wasBackPressed = false;
};

InputState& State() { return RunState<InputState>(); }

template <class Listener>
bool Listens(const Node& node) {
  // The cast accepts listener interfaces and component classes alike, which lets Wheel look for a
  // ScrollView in the same way.
  return std::ranges::any_of(node.OwnedComponents(), [](const auto& component) {
    return component->IsEnabled() && dynamic_cast<const Listener*>(component.get());
  });
}

bool IsTouchTarget(const Node& node) {
  for (const auto& component : node.OwnedComponents()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic && graphic->IsEnabled() && graphic->IsTouchTarget()) return true;
  }
  // A node with a listener catches touches even without a graphic marked as a target.
  return Listens<PressListener>(node) || Listens<DragListener>(node) || Listens<DropListener>(node);
}

// Searches from the last shown node to the first. A node given as ignored is passed over with all
// that lies under it, so a dragged node does not hide the place it is dropped on.
Ref<Node> TopmostTarget(Vec2 position, const Ref<Node>& ignored) {
  const ShownNodes shown(ShownNodes::Purpose::Touching);
  for (auto it = shown.Nodes().rbegin(); it != shown.Nodes().rend(); ++it) {
    const ShownNode& candidate = *it;
    const Ref<Node> node = candidate.node;
    if (!shown.Covers(candidate, position) || !IsTouchTarget(*node)) continue;
    if (!ignored || (node != ignored && !node->IsUnder(ignored))) return node;
  }
  return {};
}

template <class Listener>
Ref<Node> NearestListening(Ref<Node> node) {
  while (node && !Listens<Listener>(*node)) node = node->Parent();
  return node;
}

template <class Listener>
void Tell(const Ref<Node>& node, void (Listener::*hear)(const PointerEvent&), const PointerEvent& event) {
  if (!node) return;
  for (const Ref<Component>& component : node->Components()) {
    // Tested just before its turn, since a listener called earlier may have disabled or destroyed
    // this component.
    auto* listener =
        component && component->IsActiveAndEnabled() ? dynamic_cast<Listener*>(&*component) : nullptr;
    if (listener) Callback<>(component, [&] { (listener->*hear)(event); })();
  }
}

void MoveFinger(int id, Vec2 position) {
  // Recorded even when no such finger is down, so Pointer::Position also follows a pointer that
  // merely hovers.
  State().position = position;
  const auto found = State().fingers.find(id);
  if (found == State().fingers.end() || found->second.event.position == position) return;
  Finger& finger = found->second;
  PointerEvent& event = finger.event;
  event.delta = position - event.position;
  event.position = position;

  // Pressed at x = 0 and moved to 10 and then 20, a finger stays silent at 10 and begins the drag
  // at 20 with a delta of 20, not 10. Emptying draggable makes the beginning happen once.
  if (finger.draggable && (position - event.pressPosition).Length() > DragThreshold) {
    event.dragged = std::exchange(finger.draggable, nullptr);
    // So that listeners who add up deltas miss none of the way.
    event.delta = position - event.pressPosition;
    // A button inside a dragged list is let go here and loses its click. When one node is both
    // pressed and dragged, it hears the release only as the finger lifts.
    if (finger.pressed != event.dragged) {
      Tell(std::exchange(finger.pressed, nullptr), &PressListener::OnPointerUp, event);
    }
    Tell(event.dragged, &DragListener::OnBeginDrag, event);
  }
  // Does nothing while no drag has begun, since Tell ignores a null node.
  Tell(event.dragged, &DragListener::OnDrag, event);
}

enum class Lift { Deliberate, Cancelled };

void LiftFinger(int id, Lift lift) {
  // Taken out of the map before anyone is told, so listeners already see the finger as gone.
  const auto entry = State().fingers.extract(id);
  if (!entry) return;
  const Finger& finger = entry.mapped();
  const PointerEvent& event = finger.event;
  // Found before any listener runs, because a release handler may move or hide nodes. A cancelled
  // lift finds nothing below, which rules out both a drop and a click.
  const Ref<Node> below = lift == Lift::Deliberate ? TopmostTarget(event.position, event.dragged) : nullptr;

  Tell(finger.pressed, &PressListener::OnPointerUp, event);
  if (event.dragged) {
    Tell(NearestListening<DropListener>(below), &DropListener::OnDrop, event);
    Tell(event.dragged, &DragListener::OnEndDrag, event);
  } else if (NearestListening<PressListener>(below) == finger.pressed) {
    // A click needs the finger to lift over the node that heard the press. If neither exists, both
    // sides are null and Tell does nothing.
    Tell(finger.pressed, &PressListener::OnPointerClick, event);
  }
}

void PutFinger(int id, Vec2 position) {
  // If this id is still down, its old press or drag is ended properly before the new record
  // replaces it.
  LiftFinger(id, Lift::Cancelled);
  State().position = position;
  State().wasPressed = true;

  const Ref<Node> target = Input::HitTest(position);
  Finger finger{.event = {.position = position, .pressPosition = position},
                .pressed = NearestListening<PressListener>(target),
                .draggable = NearestListening<DragListener>(target)};
  // A node follows one finger at a time.
  for (const auto& [id, other] : State().fingers) {
    // A second finger on a held button gets no press, and so no click of its own.
    if (finger.pressed == other.pressed) finger.pressed = nullptr;
    // Both places are compared because a drag under way has moved its node from draggable to
    // event.dragged.
    if (finger.draggable == other.draggable || finger.draggable == other.event.dragged)
      finger.draggable = nullptr;
  }
  State().fingers[id] = finger;

  const Ref<InputField> field = InputField::Focused();
  // Any press outside the edited field ends the editing, before the pressed node hears of it.
  if (field && field->GetNode() != finger.pressed) field->Unfocus();
  if (const Ref<ScrollView> view = finger.draggable ? finger.draggable->Get<ScrollView>() : nullptr) {
    view->StopMovement();
  }
  Tell(finger.pressed, &PressListener::OnPointerDown, finger.event);
}

}  // namespace

void Input::Press(Vec2 position, int finger) {
  State().queue.emplace_back([=] { PutFinger(finger, position); });
}

void Input::Move(Vec2 position, int finger) {
  State().queue.emplace_back([=] { MoveFinger(finger, position); });
}

void Input::Release(Vec2 position, int finger) {
  // The move comes first so that the lift is judged at the final position, and a quick swipe
  // without moves in between can still become a drag.
  Move(position, finger);
  State().queue.emplace_back([=] { LiftFinger(finger, Lift::Deliberate); });
}

void Input::Cancel() {
  State().queue.emplace_back([] {
    while (!State().fingers.empty()) LiftFinger(State().fingers.begin()->first, Lift::Cancelled);
  });
}

void Input::Wheel(Vec2 position, Vec2 notches) {
  State().queue.emplace_back([=] {
    const Ref<Node> node = NearestListening<ScrollView>(HitTest(position));
    if (node) node->Get<ScrollView>()->Wheel(notches);
  });
}

void Input::PressKey(Key key) {
  State().queue.emplace_back([=] {
    if (key == Key::Back) State().wasBackPressed = true;
    if (const Ref<InputField> field = InputField::Focused()) field->HandleKey(key);
  });
}

void Input::Type(std::string_view text) {
  State().queue.emplace_back([typed = std::string(text)] {
    if (const Ref<InputField> field = InputField::Focused()) field->Insert(typed);
  });
}

Ref<Node> Input::HitTest(Vec2 position) { return TopmostTarget(position, nullptr); }

Ref<Node> Input::FocusedNode() {
  const Ref<InputField> field = InputField::Focused();
  return field ? field->GetNode() : nullptr;
}

void Input::Dispatch() {
  InputState& state = State();
  state.wasPressed = false;
  state.wasBackPressed = false;
  // The queue is swapped out before it is played, so input queued by a handler waits for the next
  // Dispatch instead of changing the vector being walked.
  for (auto& event : std::exchange(state.queue, {})) Callback<>(RunOwner(), std::move(event))();
}

Vec2 Pointer::Position() { return State().position; }
bool Pointer::IsDown() { return !State().fingers.empty(); }
bool Pointer::WasPressed() { return State().wasPressed; }
int Pointer::FingerCount() { return static_cast<int>(State().fingers.size()); }

bool IsBackKeyPressed() { return State().wasBackPressed; }

}  // namespace platform
