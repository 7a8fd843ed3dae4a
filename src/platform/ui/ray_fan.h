// A fan of rays that fills its node's square, in its colour: the light behind a prize or a popup.
#pragma once

#include "platform/ui/graphic.h"

namespace platform {

class RayFan : public Graphic {};

}  // namespace platform
