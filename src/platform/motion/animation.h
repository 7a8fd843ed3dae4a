// An animator's states, clips and transitions, as read from content.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/motion/tween.h"
#include "platform/scene/declaration.h"

namespace platform::animation {

enum class Property {
  At,
  X,
  Y,
  Offset,
  Scale,
  Rotation,
  Flip,
  Size,
  Opacity,
  Active,
  Color,
  Alpha,
  Fill,
  Frame
};

// A number, a point or a colour.
using Value = std::array<double, 4>;

struct Key {
  double time = 0;
  Value value{};
  // Of the way that leads to this key.
  Ease ease = Ease::Linear;
  // A place that keeps to these edges of the canvas as it grows (Node::Edge), as a point in a bar does.
  int pins = 0;
};

struct Track {
  // `canvasGrowth` is how much larger than laid out the canvas is, which moves the keys that keep to its
  // edges.
  Value ValueAt(double time, Vec2 canvasGrowth = {}) const;

  std::string node;
  Property property;
  std::vector<Key> keys;
};

struct Event {
  double time = 0;
  Actions actions;
};

// What becomes of the animator's node when a clip has played.
enum class Ending { Stay, Hide, Destroy };

struct State {
  std::string name;
  double seconds = 0;
  bool loops = false;
  Ending ending = Ending::Stay;
  std::vector<Track> tracks;
  std::vector<Event> events;
};

struct Transition {
  // From any state when empty.
  std::vector<int> from;
  int to = 0;
  std::string trigger;
  std::string flag;
  bool wantedFlag = true;
  bool waitsForEnd = false;
};

struct Machine {
  // Throws std::invalid_argument for content that makes no sense.
  static Machine Read(const std::vector<ContentElement>& elements);
  // Throws when there is none.
  int IndexOf(std::string_view state) const;

  std::vector<State> states;
  std::vector<Transition> transitions;
  std::set<std::string, std::less<>> triggers;
  std::set<std::string, std::less<>> flags;
};

}  // namespace platform::animation
