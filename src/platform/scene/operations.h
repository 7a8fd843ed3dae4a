// Finding and calling a component's declared operations by name.
#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace platform {

// Reads "Class.Operation; Class.Operation(argument)", leaving the targets empty. Throws for anything else.
Actions ParseActions(std::string_view text);

// The nearest component of that name at or above `source`, else the first anywhere in the same tree.
Ref<Component> FindCallee(const Ref<Node>& source, std::string_view component);

// Throws unless such a component is registered, declares the operation and can take the argument.
void CheckCall(const Actions::Call& call);

}  // namespace platform
