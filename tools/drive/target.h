// Finds what a command means on the screen of the current application, as a player would see it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "drive/prelude.h"

namespace drive {

// Active, not faded or shrunk away, and on the canvas or within scrolling reach.
bool IsShown(const Ref<Node>& node);

// The shown nodes that a target names, in tree order. A target is a node's name or the end of its path,
// "text:WORDS", "op:Class.Operation" or "op:Class.Operation(argument)".
std::vector<Ref<Node>> ShownMatches(const std::string& target);

// The shown nodes that hear a press themselves, enabled, in tree order: whatever a restless finger might try.
std::vector<Ref<Node>> ShownControls();

// The first text that can be read at or below the node.
std::optional<std::string> ShownText(const Ref<Node>& node);

// The shown nodes at and below `root`, each with its path, rectangle, text and operations.
void DescribeShown(const Ref<Node>& root, Json& list);

// Where a finger reaches a node, or why it cannot.
struct Reach {
  explicit operator bool() const { return obstacle.empty(); }

  Vec2 point;
  std::string obstacle;
};

// These scroll the node into view first. Of a target's matches the first within reach is taken.
Reach ReachOf(const Ref<Node>& node);
Reach ReachOf(const std::string& target);

}  // namespace drive
