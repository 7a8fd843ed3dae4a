// The stored scenes that the stage can load: the built-in ones and those of open bundles.
#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/node.h"

namespace platform {

bool HasScene(std::string_view name);
// The scene's roots, still detached. Throws for a bad file, and leaves nothing behind then.
std::vector<Ref<Node>> BuildScene(std::string_view name);

}  // namespace platform
