#include "platform/assets/scene_files.h"

#include "platform/assets/archive.h"

namespace platform {

bool HasScene(std::string_view name) { return detail::SceneArchive(name) != nullptr; }

// All of it in one part.
std::vector<Ref<Node>> BuildScene(std::string_view name) { return *SceneBuild(name).Advance(1); }

}  // namespace platform
