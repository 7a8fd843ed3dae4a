// Makes the nodes and components that a stored scene or template describes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/bundle.h"
#include "platform/scene/node.h"

namespace platform {

namespace detail {
// The roots, still detached; a template has one. Throws for a bad file, and leaves nothing behind then.
std::vector<Ref<Node>> BuildTree(Archive& archive, std::string_view name, std::string_view kind);
}  // namespace detail

// Builds every scene and template of the bundle, waking none, and gives each mistake with file and line.
std::vector<std::string> CheckBundle(const Bundle& bundle);

}  // namespace platform
