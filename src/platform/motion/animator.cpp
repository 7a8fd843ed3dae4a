/*
 * Plays state machines on scene nodes. AdvanceAnimators steps each enabled animator: its Playback
 * takes at most one open transition, moves the clock on, writes the tracks' values to their nodes
 * and fires the events that are due. Triggers and flags wait for the next step, while Play enters
 * its state at once. An event may call back into the same animator, so a count of entries tells a
 * running step that its state has been left.
 */
#include "platform/motion/animator.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "platform/motion/animation.h"
#include "platform/run/environment.h"
#include "platform/run/run_state.h"
#include "platform/scene/canvas.h"
#include "platform/scene/operations.h"
#include "platform/ui/image.h"

namespace platform {

REGISTER_COMPONENT(Animator);

namespace {

using namespace animation;

// Times are sums of steps, so they fall a hair short of round figures.
constexpr double Margin = 1e-6;

struct LiveAnimators {
  std::vector<Ref<Animator>> all;
};

// The nearest first, active or not.
Ref<Node> FindBelow(const Ref<Node>& top, std::string_view path) {
  if (path == ".") return top;
  // Walked by index because the list grows on the way. For "a/b", "a" may lie at any depth but "b"
  // is asked of that very child; when it has none, the search goes on to the next "a".
  std::vector<Ref<Node>> queue = {top};
  for (size_t i = 0; i < queue.size(); ++i) {
    for (const auto& child : queue[i]->OwnedChildren()) {
      const size_t slash = path.find('/');
      if (child->Name() == path.substr(0, slash)) {
        const Ref<Node> found = slash == path.npos ? child.get() : child->Child(path.substr(slash + 1));
        if (found) return found;
      }
      queue.emplace_back(child.get());
    }
  }
  return {};
}

}  // namespace

class Animator::Playback {
 public:
  explicit Playback(Animator& animator) : animator_(animator) {}

  const Machine& GetMachine() {
    if (!machine_) {
      // Stays empty when reading throws, so that bad content is reported once.
      machine_.emplace();
      if (elements) machine_ = Machine::Read(*elements);
    }
    return *machine_;
  }

  int StartState() { return start.empty() ? 0 : GetMachine().IndexOf(start); }

  // GetMachine runs first and fills machine_, which the second half then uses directly.
  const State* Present() { return GetMachine().states.empty() ? nullptr : &machine_->states[PresentIndex()]; }

  double Progress() {
    const State* state = Present();
    // Two full rounds and a quarter of the third give 2.25. A state without length, or no state at
    // all, counts as 1.
    return state && state->seconds > 0 ? loopsPlayed_ + time_ / state->seconds : 1;
  }

  void Begin() {
    // An animator that was only switched off itself is still posed and resumes where it stood. One
    // that entered a state while inactive is entered anew and posed now.
    if (!isPosed_ && Present()) Enter(PresentIndex());
  }

  void Reset() {
    state_.reset();
    time_ = 0;
    isPosed_ = false;
    // Makes a step that is still running stop, as Enter does.
    ++entries_;
    triggers.clear();
    raisedFlags.clear();
  }

  void Enter(int state) {
    state_ = state;
    time_ = 0;
    loopsPlayed_ = 0;
    nextEvent_ = 0;
    hasEnded_ = false;
    ++entries_;
    isPosed_ = animator_.IsActiveAndEnabled();
    // Posing at once shows the state's first values without waiting for a step.
    if (isPosed_) Pose();
  }

  void Advance() {
    if (!Present()) return;
    TakeTransition();
    // Taken after the transition, which may have changed the present state.
    const State& state = *Present();
    // The clock runs on after a clip has ended, so its progress can pass 1.
    time_ += FrameTime * speed;
    if (hasEnded_ && !state.loops) return;

    const int entry = entries_;
    // A step may cover several rounds: with 1 second and time_ at 2.3, two rounds fire their
    // events and 0.3 is left. The length must be above 0, or this would not end.
    while (state.loops && state.seconds > 0 && time_ >= state.seconds - Margin) {
      if (!FireEvents(entry)) return;
      // Margin lets a round end slightly early, which would leave a time just below 0.
      time_ = std::max(0.0, time_ - state.seconds);
      nextEvent_ = 0;
      ++loopsPlayed_;
      hasEnded_ = true;
    }
    Pose();
    // Once an event has led to another state, `state` is no longer the present one and must not be
    // finished.
    if (FireEvents(entry) && time_ >= state.seconds - Margin) Finish(state);
  }

  // Refuses in advance what Apply would look for in vain: the node, its Graphic or Image, or a
  // sprite index outside the list.
  void CheckTrack(const Track& track) {
    const Ref<Node> node = FindBelow(animator_.GetNode(), track.node);
    const auto refuse = [&](std::string_view lack) {
      throw std::invalid_argument(
          fmt::format("The animator's track for \"{}\" finds no {}", track.node, lack));
    };
    const Property property = track.property;
    if (!node) refuse("such node");
    if ((property == Property::Color || property == Property::Alpha) && !node->Get<Graphic>())
      refuse("image or text");
    if ((property == Property::Fill || property == Property::Frame) && !node->Get<Image>()) refuse("image");
    for (const Key& key : track.keys) {
      const bool isSprite = key.value[0] >= 0 && key.value[0] < static_cast<double>(sprites.size());
      if (property == Property::Frame && !isSprite) refuse("such sprite");
    }
  }

  std::shared_ptr<const std::vector<ContentElement>> elements;
  std::string start;
  std::vector<Sprite> sprites;
  double speed = 1;
  std::set<std::string, std::less<>> triggers;
  std::set<std::string, std::less<>> raisedFlags;

 private:
  struct Target {
    Ref<Node> node;
    Vec2 offset;
  };

  int PresentIndex() {
    if (!state_) {
      // Set first, so that an unknown start name throws once and later calls fall back to the
      // first state.
      state_ = 0;
      state_ = StartState();
    }
    return *state_;
  }

  bool IsOpen(const Transition& way) const {
    // A transition from any state leads back to its own target only by a trigger, which is used
    // up. With a flag alone, it would enter that state again in each step.
    const bool startsHere = way.from.empty() ? way.to != *state_ || !way.trigger.empty()
                                             : std::ranges::count(way.from, *state_) > 0;
    return startsHere && (hasEnded_ || !way.waitsForEnd) &&
           (way.trigger.empty() || triggers.contains(way.trigger)) &&
           (way.flag.empty() || raisedFlags.contains(way.flag) == way.wantedFlag);
  }

  void TakeTransition() {
    // The first open transition wins, so their order is their priority.
    for (const Transition& way : machine_->transitions) {
      if (!IsOpen(way)) continue;
      // Other triggers stay raised until a transition uses them or Reset clears them.
      triggers.erase(way.trigger);
      return Enter(way.to);
    }
  }

  // False once something that was called has moved the animator to another state.
  bool FireEvents(int entry) {
    const std::vector<Event>& events = Present()->events;
    while (entry == entries_ && nextEvent_ < events.size() && events[nextEvent_].time <= time_ + Margin) {
      // The index moves on before the call, because the call may enter a state and set it to 0.
      events[nextEvent_++].actions.Invoke(animator_.GetNode());
    }
    return entry == entries_;
  }

  void Finish(const State& state) {
    // Transitions that wait for the end open in the next step.
    hasEnded_ = true;
    if (state.ending == Ending::Hide) animator_.GetNode()->SetActive(false);
    if (state.ending == Ending::Destroy) animator_.GetNode()->Destroy();
  }

  void Pose() {
    for (const Track& track : Present()->tracks) {
      // A node is looked for once, so game code may rename or destroy it.
      const auto [entry, isNew] = targets_.try_emplace(track.node);
      if (isNew) entry->second.node = FindBelow(animator_.GetNode(), track.node);
      // At or past the end, the clip holds its exact last moment.
      const double time = time_ >= Present()->seconds - Margin ? Present()->seconds : time_;
      // Stepped values do not blend, so a time of 0.4999999 would show the old frame for a whole
      // step longer when the key is at 0.5. Margin carries it over.
      const bool isStepped = track.property == Property::Active || track.property == Property::Frame;
      if (entry->second.node)
        Apply(entry->second, track.property,
              track.ValueAt(isStepped ? time + Margin : time, CanvasSize() - LaidOutCanvas));
    }
  }

  void Apply(Target& target, Property property, const Value& value) const {
    Node& node = *target.node;
    const double number = value[0];
    const Vec2 point{value[0], value[1]};
    switch (property) {
      case Property::At:
        return node.SetPosition(point);
      case Property::X:
        return node.SetPosition({number, node.Position().y});
      case Property::Y:
        return node.SetPosition({node.Position().x, number});
      case Property::Offset:
        // Takes back the offset given last and adds the new one, so other movement of the node
        // survives: at 100, going from offset 5 to 8 gives 103.
        return node.SetPosition(node.Position() - std::exchange(target.offset, point) + point);
      case Property::Scale:
        return node.SetScale(point);
      case Property::Rotation:
        return node.SetRotation(number);
      case Property::Flip:
        return node.SetFlip(number);
      case Property::Size:
        return node.SetSize(point);
      case Property::Opacity:
        return node.SetOpacity(std::clamp(number, 0.0, 1.0));
      case Property::Active:
        return node.SetActive(number != 0);
      case Property::Color:
        return node.Get<Graphic>()->SetColor({value[0], value[1], value[2], value[3]});
      case Property::Alpha:
        return node.Get<Graphic>()->SetAlpha(std::clamp(number, 0.0, 1.0));
      case Property::Fill:
        return node.Get<Image>()->SetFill(number);
      case Property::Frame:
        // The index is cut to a whole number, and at() throws when it is out of range.
        return node.Get<Image>()->SetSprite(sprites.at(static_cast<int>(number)));
    }
  }

  Animator& animator_;
  std::optional<Machine> machine_;
  // Kept across states and resets, so that a later Offset track can take back what an earlier one
  // added.
  std::map<std::string, Target> targets_;
  std::optional<int> state_;
  double time_ = 0;
  int loopsPlayed_ = 0;
  size_t nextEvent_ = 0;
  int entries_ = 0;
  // For a looping state this means that a first round is complete, and playing goes on.
  bool hasEnded_ = false;
  bool isPosed_ = false;
};

namespace {

// Logs an unknown name instead of throwing, so a wrong call from game code has no further effect.
bool Require(bool isKnown, const Animator& animator, std::string_view kind, std::string_view name) {
  if (!isKnown)
    EngineLog::Error(
        fmt::format("The animator of {} has no {} \"{}\"", animator.GetNode()->Path(), kind, name));
  return isKnown;
}

}  // namespace

Animator::Animator() : playback_(std::make_unique<Playback>(*this)) {}

Animator::~Animator() = default;

void Animator::Declare(Declaration& declare) {
  declare.Field("start", playback_->start);
  declare.Field("speed", playback_->speed);
  declare.Field("sprites", playback_->sprites);
  declare.Elements(playback_->elements);
  declare.Operation("Play", this, &Animator::Play);
  declare.Operation("SetTrigger", this, &Animator::SetTrigger);
}

void Animator::Check() {
  // Called for its exception when the start state is unknown.
  playback_->StartState();
  for (const State& state : playback_->GetMachine().states) {
    for (const Track& track : state.tracks) playback_->CheckTrack(track);
    for (const Event& event : state.events) std::ranges::for_each(event.actions.calls, CheckCall);
  }
}

void Animator::OnEnable() {
  std::vector<Ref<Animator>>& all = RunState<LiveAnimators>().all;
  // One that was disabled and enabled between two steps is still listed, and a second entry would
  // step it twice.
  if (std::ranges::count(all, Ref<Animator>(this)) == 0) all.emplace_back(this);
  playback_->Begin();
}

void Animator::OnDisable() {
  // Switching off the component alone keeps its state, triggers and flags; they are cleared when
  // the node leaves the scene.
  if (!GetNode()->IsActiveInScene()) playback_->Reset();
}

void Animator::Play(std::string_view state) {
  const Machine& machine = playback_->GetMachine();
  if (Require(std::ranges::count(machine.states, state, &State::name) > 0, *this, "state", state)) {
    // Playing the present state starts it over.
    playback_->Enter(machine.IndexOf(state));
  }
}

void Animator::SetTrigger(std::string_view name) {
  if (Require(playback_->GetMachine().triggers.contains(name), *this, "trigger", name))
    playback_->triggers.emplace(name);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!Require(playback_->GetMachine().flags.contains(name), *this, "bool", name)) return;
  if (value) {
    playback_->raisedFlags.emplace(name);
  } else {
    playback_->raisedFlags.erase(std::string(name));
  }
}

bool Animator::GetBool(std::string_view name) const {
  return Require(playback_->GetMachine().flags.contains(name), *this, "bool", name) &&
         playback_->raisedFlags.contains(name);
}

bool Animator::IsInState(std::string_view state) const {
  const State* present = playback_->Present();
  return present && present->name == state;
}

double Animator::StateProgress() const { return playback_->Progress(); }

void AdvanceAnimators() {
  std::vector<Ref<Animator>>& all = RunState<LiveAnimators>().all;
  std::erase_if(all,
                [](const Ref<Animator>& animator) { return !animator || !animator->IsActiveAndEnabled(); });
  // Those that events wake begin in the next step.
  for (size_t i = 0, count = all.size(); i < count; ++i) {
    // A copy, because an event may enable another animator and so make the list move its elements.
    const Ref<Animator> animator = all[i];
    try {
      // Asked again, since an animator stepped earlier in this loop may have switched this one
      // off.
      if (animator->IsActiveAndEnabled()) animator->playback_->Advance();
    } catch (const std::exception& error) {
      // Switching it off keeps the same error from returning in each step, and the others still
      // get their turn.
      animator->SetEnabled(false);
      EngineLog::Exception(error, animator);
    }
  }
}

}  // namespace platform
