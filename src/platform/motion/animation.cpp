/*
 * Turns content elements into a Machine of states, tracks, events and transitions, and works out a
 * track's value at a given time. Machine::Read reads the states first and then resolves the
 * transitions to indexes into them; each State element is read into keys whose times default to an
 * even spread over the clip. Whatever cannot be understood throws std::invalid_argument, so a
 * finished Machine has sorted, non-empty keys, on which Track::ValueAt relies.
 */
#include "platform/motion/animation.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/strings.h"
#include "platform/scene/node.h"
#include "platform/scene/operations.h"

namespace platform::animation {
namespace {

using Names = std::initializer_list<std::string_view>;

// Each in the order of its enumeration.
const Names PropertyNames = {"at",   "x",       "y",      "offset", "scale", "rotation", "flip",
                             "size", "opacity", "active", "color",  "alpha", "fill",     "frame"};
const Names EaseNames = {"Linear",     "InQuad",  "OutQuad",   "InOutQuad", "InCubic", "OutCubic",
                         "InOutCubic", "InQuint", "OutQuint",  "InSine",    "OutSine", "InOutSine",
                         "InBack",     "OutBack", "OutBounce", "OutElastic"};
const Names EndingNames = {"stay", "hide", "destroy"};

[[noreturn]] void Refuse(std::string_view what, std::string_view text) {
  throw std::invalid_argument(fmt::format("The animator cannot use the {} \"{}\"", what, text));
}

// The name's position in the list becomes the enumerator's value: "OutQuad" stands third in
// EaseNames and gives Ease(2). A name added to a list in another place than in its enumeration
// would shift all that follow.
template <class Enum>
Enum Choose(Names names, std::string_view name, std::string_view what) {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) Refuse(what, name);
  return static_cast<Enum>(found - names.begin());
}

// An attribute that is present but empty counts as absent and gives the fallback.
std::string Attribute(const ContentElement& element, std::string_view name, std::string_view fallback = "") {
  for (const auto& [key, value] : element.attributes) {
    if (key == name && !value.empty()) return value;
  }
  return std::string(fallback);
}

void AllowOnly(const ContentElement& element, Names names) {
  // Choose is called just for its refusal of an unlisted name; the index is dropped.
  for (const auto& [key, value] : element.attributes) Choose<int>(names, key, element.name + " attribute");
}

double ReadNumber(std::string_view text) {
  if (text == "true" || text == "false") return text == "true";
  const std::optional<double> number = TryParseDouble(Trim(text));
  // Written as a negated comparison so that NaN is refused too, since comparing it gives false.
  if (!number || !(std::abs(*number) <= 1e6)) Refuse("number", text);
  return *number;
}

std::vector<std::string> Pieces(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces = Split(text, separator);
  for (std::string& piece : pieces) piece = Trim(piece);
  // Dropping empty pieces makes a trailing separator or a doubled space harmless.
  std::erase(pieces, "");
  return pieces;
}

Value ReadValue(Property property, const std::vector<std::string>& words) {
  const bool isPoint = property == Property::At || property == Property::Offset ||
                       property == Property::Scale || property == Property::Size;
  if (words.empty() || words.size() > (isPoint ? 2u : 1u)) Refuse("value", Join(words, " "));
  // With one word, front and back are the same, so a Scale of "2" gives {2, 2} and "2 3" gives {2,
  // 3}. The other two numbers stay 0.
  if (property != Property::Color) return {ReadNumber(words.front()), ReadNumber(words.back())};
  const std::optional<Color> color = Color::Parse(words[0]);
  if (!color) Refuse("colour", words[0]);
  return {color->r, color->g, color->b, color->a};
}

// The edges of the canvas that a place keeps to, from the words after its numbers.
int TakeEdges(Property property, std::vector<std::string>& words) {
  static const std::pair<std::string_view, int> Edges[] = {
      {"left", Node::Left}, {"right", Node::Right}, {"bottom", Node::Bottom}, {"top", Node::Top}};
  int pins = 0;
  // Works from the back and leaves at least one word for the value: "10 20 left top" gives up
  // "top", then "left", and stops at "20".
  while (words.size() > 1) {
    const auto* found = std::ranges::find(Edges, words.back(), &std::pair<std::string_view, int>::first);
    if (found == std::end(Edges)) break;
    pins |= found->second;
    words.pop_back();
  }
  if (pins && property != Property::At) Refuse("edge for this property", Join(words, " "));
  return pins;
}

// "[time:] value [edges] [Ease]"
Key ReadKey(const std::string& text, Property property, Key key) {
  const size_t colon = text.find(':');
  if (colon != text.npos) key.time = ReadNumber(text.substr(0, colon));
  std::vector<std::string> words = Pieces(text.substr(colon == text.npos ? 0 : colon + 1), " ");
  // A capital marks an ease, as edges are in lower case. It has to go before TakeEdges, which
  // looks at the last word. So "0.5: 10 20 left OutQuad" gives time 0.5, ease OutQuad, the left
  // edge and the value {10, 20}.
  if (words.size() > 1 && std::isupper(static_cast<unsigned char>(words.back()[0]))) {
    key.ease = Choose<Ease>(EaseNames, words.back(), "ease");
    words.pop_back();
  }
  key.pins = TakeEdges(property, words);
  key.value = ReadValue(property, words);
  return key;
}

// A key's value, moved with the edges of the canvas that it keeps to.
Value Placed(const Key& key, Vec2 canvasGrowth) {
  if (!key.pins) return key.value;
  Value value = key.value;
  // An edge moves by half the growth: when the canvas is 100 wider, a key kept to the left shifts
  // by -50, one kept to the right by +50, and one kept to both stays.
  const auto shift = [](bool toLow, bool toHigh, double growth) { return (toHigh - toLow) * growth / 2; };
  value[0] += shift(key.pins & Node::Left, key.pins & Node::Right, canvasGrowth.x);
  value[1] += shift(key.pins & Node::Bottom, key.pins & Node::Top, canvasGrowth.y);
  return value;
}

std::vector<Key> ReadKeys(const std::string& text, Property property, Ease ease, double seconds) {
  const std::vector<std::string> pieces = Pieces(text, ";");
  // A frame lasts until the next, so the last of them needs its share of the time too.
  const double gaps =
      std::max(1.0, static_cast<double>(pieces.size()) - (property == Property::Frame ? 0 : 1));
  std::vector<Key> keys;
  for (const std::string& piece : pieces) {
    // Three keys over 1 second fall at 0, 0.5 and 1, but three frames at 0, 1/3 and 2/3. A lone
    // key falls at 0, its gaps being held at 1 or more to avoid dividing by zero. ReadKey replaces
    // this time when the piece names its own.
    const double evenTime = seconds * static_cast<double>(keys.size()) / gaps;
    keys.push_back(ReadKey(piece, property, {.time = evenTime, .ease = ease}));
  }
  // ValueAt searches the keys by halving, which needs them in order, and it and LastMoment both
  // take for granted that there is one. Equal times are allowed and make a jump.
  if (keys.empty() || !std::ranges::is_sorted(keys, {}, &Key::time)) Refuse("keys", text);
  return keys;
}

void ReadTracks(const ContentElement& element, State& state) {
  const Ease ease = Choose<Ease>(EaseNames, Attribute(element, "ease", "Linear"), "ease");
  // Every attribute but these two is a property with its own keys, and a node list such as "a, b"
  // gives each node its own track.
  for (const auto& [name, keys] : element.attributes) {
    if (name == "node" || name == "ease") continue;
    const auto property = Choose<Property>(PropertyNames, name, "property");
    for (const std::string& node : Pieces(Attribute(element, "node", "."), ",")) {
      state.tracks.push_back({node, property, ReadKeys(keys, property, ease, state.seconds)});
    }
  }
}

double LastMoment(const State& state) {
  double last = 0;
  for (const Track& track : state.tracks) last = std::max(last, track.keys.back().time);
  for (const Event& event : state.events) last = std::max(last, event.time);
  return last;
}

State ReadState(const ContentElement& element) {
  AllowOnly(element, {"name", "seconds", "loop", "next", "then"});
  State state{.name = Attribute(element, "name"),
              .seconds = ReadNumber(Attribute(element, "seconds", "0")),
              .loops = ReadNumber(Attribute(element, "loop", "false")) != 0,
              .ending = Choose<Ending>(EndingNames, Attribute(element, "then", "stay"), "ending")};
  for (const ContentElement& child : element.children) {
    if (child.name == "Track") {
      ReadTracks(child, state);
    } else if (child.name == "Event") {
      AllowOnly(child, {"at", "call"});
      const std::string time = Attribute(child, "at");
      // An event without a time falls at the clip's declared length, not at the length extended
      // below.
      state.events.push_back(
          {time.empty() ? state.seconds : ReadNumber(time), ParseActions(Attribute(child, "call"))});
    } else {
      Refuse("element", child.name);
    }
  }
  // Playback fires events by a single rising index, so they must be in order of time. The stable
  // sort keeps events of one moment in the order of the content.
  std::ranges::stable_sort(state.events, {}, &Event::time);
  // Comes after all children are read: a clip of 1 second with a key at 1.5 lasts 1.5. Keys spread
  // evenly have already used the declared length.
  state.seconds = std::max(state.seconds, LastMoment(state));
  return state;
}

void ReadTransition(const ContentElement& element, Machine& machine) {
  AllowOnly(element, {"from", "to", "trigger", "when", "atEnd"});
  const std::string when = Attribute(element, "when");
  // A `when` of "!armed" gives the flag "armed" with wantedFlag false.
  Transition transition{.to = machine.IndexOf(Attribute(element, "to")),
                        .trigger = Attribute(element, "trigger"),
                        .flag = when.substr(when.starts_with('!') ? 1 : 0),
                        .wantedFlag = !when.starts_with('!')};
  // With neither trigger nor flag to wait for, the transition would be taken in the state's first
  // step, so it waits for the end whatever atEnd says.
  const bool isUnconditional = transition.trigger.empty() && when.empty();
  transition.waitsForEnd = isUnconditional || ReadNumber(Attribute(element, "atEnd", "false")) != 0;
  for (const std::string& name : Pieces(Attribute(element, "from"), ","))
    transition.from.push_back(machine.IndexOf(name));

  if (!transition.trigger.empty()) machine.triggers.insert(transition.trigger);
  if (!transition.flag.empty()) machine.flags.insert(transition.flag);
  machine.transitions.push_back(std::move(transition));
}

}  // namespace

Value Track::ValueAt(double time, Vec2 canvasGrowth) const {
  // Finds the first key later than `time`, so a moment exactly on a key belongs to that key, and
  // of several keys at one time the last wins. Before the first key its value holds, and after the
  // last key that one's.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return Placed(*next, canvasGrowth);
  const Key& last = *(next - 1);
  const Value from = Placed(last, canvasGrowth);
  if (next == keys.end() || property == Property::Active || property == Property::Frame) return from;

  // `next` is strictly later than `last`, so the divisor is above 0. Between 10 at 0 s and 20 at 2
  // s, a linear ease at 0.5 s gives a part of 0.25 and a value of 12.5.
  const double part = Eased(next->ease, (time - last.time) / (next->time - last.time));
  const Value to = Placed(*next, canvasGrowth);
  Value value;
  for (size_t i = 0; i < value.size(); ++i) value[i] = std::lerp(from[i], to[i], part);
  return value;
}

Machine Machine::Read(const std::vector<ContentElement>& elements) {
  Machine machine;
  for (const ContentElement& element : elements) {
    if (element.name == "State") {
      machine.states.push_back(ReadState(element));
    } else if (element.name != "Go") {
      Refuse("element", element.name);
    }
  }
  // A second pass, so that a transition can name a state that stands further down.
  for (const ContentElement& element : elements) {
    if (element.name == "Go") ReadTransition(element, machine);
  }
  // These come last, so that a trigger or a flag that is waiting wins at the end of a clip.
  for (const ContentElement& element : elements) {
    const std::string next = element.name == "State" ? Attribute(element, "next") : "";
    if (next.empty()) continue;
    machine.transitions.push_back({.from = {machine.IndexOf(Attribute(element, "name"))},
                                   .to = machine.IndexOf(next),
                                   .waitsForEnd = true});
  }
  return machine;
}

int Machine::IndexOf(std::string_view state) const {
  const auto found = std::ranges::find(states, state, &State::name);
  if (found == states.end())
    throw std::invalid_argument(fmt::format("The animator has no state \"{}\"", state));
  return static_cast<int>(found - states.begin());
}

}  // namespace platform::animation
