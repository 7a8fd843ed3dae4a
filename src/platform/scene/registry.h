// Components by the names that content knows them under.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

bool IsComponentName(std::string_view name);
// Null for a name that is not registered.
std::unique_ptr<Component> MakeComponent(std::string_view name);

}  // namespace platform
