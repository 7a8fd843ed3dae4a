// The spinners that show while the game waits for something.
#pragma once

#include "core/prelude.h"

namespace core {

// Covers the whole screen and takes all touches, wherever its parent is. Destroy it when the wait is over.
Ref<Node> CreateLoader(const Ref<Node>& parent);
// A small spinner at the parent's origin.
Ref<Node> CreateSmallLoader(const Ref<Node>& parent);

}  // namespace core
