/*
 * Backs three menu pages whose operations are bound by name in Declare. About shows the player's
 * id and the version, Help gives way to the page that was asked for, and ContactSupport opens a
 * link from the service settings. The pages share no state, and the operations bound without
 * "this" are static.
 */
#include "lobby/lobby/info_pages.h"

#include "core/config/service_settings.h"
#include "core/config/version_manager.h"
#include "core/log/error_manager.h"
#include "core/session/player_stats.h"
#include "lobby/lobby/lobby_menu.h"
#include "platform/io/device.h"

namespace lobby {

REGISTER_COMPONENT(About);
REGISTER_COMPONENT(Help);
REGISTER_COMPONENT(ContactSupport);

void About::Declare(Declaration& declare) {
  declare.Field("PlayerIdField", PlayerIdField);
  declare.Field("PlayerIdPlaceholder", PlayerIdPlaceholder);
  declare.Field("VersionText", VersionText);
  declare.Operation("CopyUserId", &About::CopyUserId);
  declare.Operation("OpenUrl", this, &About::OpenUrl);
}

void About::Start() {
  PlayerIdField->SetText(PlayerStats::Id());
  // A placeholder stands in for an empty input field, so the id can still be seen when the field
  // is cleared.
  PlayerIdPlaceholder->SetText(PlayerStats::Id());
  VersionText->SetText("Version " + VersionManager::VersionName());
  ErrorManager::ClientLog("About Opened");
}

void About::CopyUserId() {
  // The id comes from the server. Encoded, it has no slash that could lead out of the folder.
  const std::string name = fmt::format("{}_{}.png", PlayerStats::Id(), VersionManager::VersionName());
  // An id "a/b" with version "1.2" gives the single file name "a%2Fb_1.2.png". Another picture
  // with the same id and version goes to the same path.
  Device::CaptureScreen(DataFolder() / PercentEncode(name));
}

void Help::Declare(Declaration& declare) {
  declare.Operation("ShowHandRanks", this, &Help::ShowHandRanks);
  declare.Operation("ShowBingoHowToPlay", this, &Help::ShowBingoHowToPlay);
  declare.Operation("OpenUrl", this, &Help::OpenUrl);
}

void Help::Start() { ErrorManager::ClientLog("Help Opened"); }

void Help::ShowHandRanks() {
  OpenMenuPopup("HandRankings");
  GetNode()->Destroy();
}

void Help::ShowBingoHowToPlay() {
  // Created under the parent, because this node is destroyed next and would take a child with it.
  Resources().LoadTemplate("Prefabs/BingoGame/BingoHowToPlay").Create(GetNode()->Parent());
  GetNode()->Destroy();
}

void ContactSupport::Declare(Declaration& declare) {
  declare.Operation("OpenSupport", &ContactSupport::OpenSupport);
}

void ContactSupport::OpenSupport() { Device::OpenLink(ServiceSettings::Current().supportUrl); }

}  // namespace lobby
