/*
 * Shows the update popup and sends its button to the store page.
 */
#include "core/scenes/version_control.h"

#include "core/config/service_settings.h"
#include "core/log/error_manager.h"
#include "platform/io/device.h"

namespace core {

REGISTER_COMPONENT(VersionControl);

Ref<Node> VersionControl::Show() { return ErrorManager::ShowPopup("VersionControl"); }

// Takes the popup from Show and changes it for a single tournament: the text names the reason, and
// the close button is switched on so the player can go back to other rooms.
void VersionControl::ShowForRoom() {
  const Ref<Node> popup = Show();
  popup->Child<Text>("VersionContent")
      ->SetText("To play this tournament you need to update to the latest app version");
  popup->Child("Close")->SetActive(true);
}

void VersionControl::Declare(Declaration& declare) {
  declare.Operation("UpdateVersion", this, &VersionControl::UpdateVersion);
}

void VersionControl::UpdateVersion() { Device::OpenLink(ServiceSettings::Current().storePageUrl); }

}  // namespace core
