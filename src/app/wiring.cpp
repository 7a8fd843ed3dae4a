#include "app/wiring.h"

#include "app/prelude.h"
#include "lobby/lobby/info_section.h"
#include "platform/sdk/stand_ins.h"

namespace app {

void ConnectLayers() {
  ConnectStandInSdks();
  Connect<TopBarService>(std::make_shared<LobbyTopBar>());
}

}  // namespace app
