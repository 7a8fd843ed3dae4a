/*
 * Reads and writes the canvas size kept in the current SceneTree, holding none itself.
 */
#include "platform/scene/canvas.h"

#include "platform/scene/scene_tree.h"

namespace platform {

Vec2 CanvasSize() { return SceneTree::Current().canvas; }

void FitCanvasTo(int width, int height) { SceneTree::Current().canvas = CanvasFor(width, height); }

}  // namespace platform
