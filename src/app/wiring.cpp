#include "app/wiring.h"

#include "app/prelude.h"
#include "lobby/blast/blast.h"
#include "lobby/bonus/first_week_dailybonus.h"
#include "lobby/lobby/info_section.h"
#include "lobby/lobby/rate_us.h"
#include "lobby/marketing/marketing_services.h"
#include "platform/sdk/stand_ins.h"

namespace app {

void ConnectLayers() {
  ConnectStandInSdks();
  Connect<RateUsService>(std::make_shared<RateUsRule>());
  Connect<TopBarService>(std::make_shared<LobbyTopBar>());
  Connect<FirstWeekBonusService>(std::make_shared<FirstWeekBonusKeeper>());
  Connect<BlastService>(std::make_shared<BlastGate>());
  Connect<InAppService>(std::make_shared<InAppQueueService>());
  Connect<PersonalOffersService>(std::make_shared<PersonalOffersKeeper>());
}

}  // namespace app
