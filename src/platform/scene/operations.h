// Finding and calling a component's declared operations by name.
#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace platform {

// Reads "Class.Operation; Class.Operation(argument)", leaving the targets empty. Throws for anything else.
Actions ParseActions(std::string_view text);

// Throws unless such a component is registered, declares the operation and can take the argument.
void CheckCall(const Actions::Call& call);

}  // namespace platform
