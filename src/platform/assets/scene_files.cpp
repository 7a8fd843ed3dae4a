#include "platform/assets/scene_files.h"

#include <fmt/format.h>

#include "platform/assets/archive.h"
#include "platform/assets/bundle_format.h"
#include "platform/assets/tree_builder.h"

namespace platform {

bool HasScene(std::string_view name) { return detail::SceneArchive(name) != nullptr; }

std::vector<Ref<Node>> BuildScene(std::string_view name) {
  const auto archive = detail::SceneArchive(name);
  if (!archive) throw std::runtime_error(fmt::format("There is no scene \"{}\"", name));
  return detail::BuildTree(*archive, name, bundle_format::Scene);
}

}  // namespace platform
