// Trees that are built outside the scene, so that no component wakes before all have their fields.
#pragma once

#include <string>

#include "platform/scene/node.h"

namespace platform {

// A root that no search finds. Nothing at or below it is active in the scene, so Node::Create and
// Node::Attach call no hooks there. It belongs to the current application.
Ref<Node> CreateDetached(std::string name);
// Makes it the last child of `parent`, or a root of the scene, with its local placement, and wakes it.
void AttachDetached(const Ref<Node>& root, const Ref<Node>& parent = {});
// Frees it at once. Does nothing for a root that is gone or has been attached.
void DiscardDetached(const Ref<Node>& root);

}  // namespace platform
