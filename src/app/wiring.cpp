#include "app/wiring.h"

#include "app/prelude.h"
#include "platform/sdk/stand_ins.h"

namespace app {

void ConnectLayers() { ConnectStandInSdks(); }

}  // namespace app
