// The stored scenes that the stage can load: the built-in ones and those of open bundles.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace platform {

namespace detail {
class Archive;
class TreeBuilder;
}  // namespace detail

bool HasScene(std::string_view name);
// The scene's roots, still detached. Throws for a bad file, and leaves nothing behind then.
std::vector<Ref<Node>> BuildScene(std::string_view name);

// The same, a part at a time, so that a scene that loads in the background over several steps costs none of
// them all of its building: its file is parsed, its nodes and components are made, and their fields are read
// in shares. Each part throws as BuildScene does, and then nothing is left behind; so does dropping it.
class SceneBuild {
 public:
  // Throws when there is no such scene.
  explicit SceneBuild(std::string_view name);
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;
  ~SceneBuild();

  // Does the next part of what is left, which is to take `parts` parts in all: with 1, all of it, and then
  // gives the roots.
  std::optional<std::vector<Ref<Node>>> Advance(int parts);

 private:
  std::string name_;
  std::shared_ptr<detail::Archive> archive_;
  std::unique_ptr<detail::TreeBuilder> builder_;
  bool isParsed_ = false;
  bool areNodesMade_ = false;
};

}  // namespace platform
