#include "platform/ui/ray_fan.h"

namespace platform {

REGISTER_COMPONENT(RayFan);

}  // namespace platform
