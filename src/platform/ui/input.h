// Where a window or a driver hands input to the running application.
#pragma once

#include <string_view>

#include "platform/scene/node.h"

// Everything is queued and takes effect at the beginning of the next step. Positions are on the canvas.
namespace platform::Input {

enum class Key { Back, Backspace, Delete, Enter, Left, Right, Home, End, SelectAll, Paste };

void Press(Vec2 position, int finger = 0);
void Move(Vec2 position, int finger = 0);
void Release(Vec2 position, int finger = 0);
void Wheel(Vec2 position, Vec2 notches);
void PressKey(Key key);
void Type(std::string_view text);

// The node of the topmost touch target at that place.
Ref<Node> HitTest(Vec2 position);
// The input field that typing goes to.
Ref<Node> FocusedNode();

// Lets go of every finger without a click or a drop, as when the window loses focus.
void Cancel();

// The first phase of a step.
void Dispatch();

}  // namespace platform::Input
