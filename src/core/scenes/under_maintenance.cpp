/*
 * Shows the maintenance notice and lets the player ask whether it is over. Show creates the popup
 * and hands the notice to Init, which also takes a newer notice when TryAgain finds one. Without a
 * notice in the reply, FinishedMaintenance swaps the retry button for the one that reloads the
 * splash.
 */
#include "core/scenes/under_maintenance.h"

#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"
#include "core/ui/timer.h"

namespace core {

REGISTER_COMPONENT(UnderMaintenance);

void UnderMaintenance::Show(const MaintenanceNotice& notice) {
  ErrorManager::ShowPopup("UnderMaintanance")->Get<UnderMaintenance>()->Init(notice);
}

void UnderMaintenance::Declare(Declaration& declare) {
  declare.Field("Completed", Completed);
  declare.Field("B_Connect", B_Connect);
  declare.Field("B_TryAgain", B_TryAgain);
  declare.Field("B_ContactSupport", B_ContactSupport);
  declare.Field("Message", Message);
  declare.Field("TimeText", TimeText);
  declare.Field("MaintanenceTimer", MaintanenceTimer);
  declare.Operation("TryAgain", this, &UnderMaintenance::TryAgain);
  declare.Operation("Connect", this, &UnderMaintenance::Connect);
}

void UnderMaintenance::Start() {
  // The splash listens for this and then no longer treats its wait as a stall.
  EventManager::TriggerEvent(eventNames::UnderMaintenance);
  GetNode()->SetWorldPosition({0, 0});
}

void UnderMaintenance::Update() {
  if (MaintanenceTimer->IsCounting()) TimeText->SetText(MaintanenceTimer->RemainingTime());
}

void UnderMaintenance::Init(const MaintenanceNotice& notice) {
  Message->SetText(ReplaceAll(notice.message, "_NEWLINE_", "\n"));
  // Without an end time a countdown already running is left as it is.
  if (notice.endTime.empty()) return;

  // The end comes as text in milliseconds, so one 90000 ahead of now gives 90 seconds. An end that
  // has passed, or is under a second away, starts no countdown.
  const double secondsLeft = DateTime::FromMilliseconds(ParseDouble(notice.endTime)).SecondsSince(UtcNow());
  if (secondsLeft >= 1) MaintanenceTimer->JustCount(secondsLeft);
}

void UnderMaintenance::TryAgain() {
  // Blocks a second request until the callback, which enables the button before it looks at the
  // result, so a failed request can be repeated.
  B_TryAgain->SetInteractable(false);
  HttpRequestHelper::GetVersionsFile({this, &UnderMaintenance::GetVersionsFileCallback});
}

void UnderMaintenance::GetVersionsFileCallback(const std::string& status, const std::string& text) {
  B_TryAgain->SetInteractable(true);
  if (IsFailedOrNull(status, text)) return;

  if (const auto notice = AnnouncedMaintenance(Json::Parse(text))) {
    Init(*notice);
  } else {
    FinishedMaintenance();
  }
}

void UnderMaintenance::FinishedMaintenance() {
  B_TryAgain->GetNode()->SetActive(false);
  Message->SetText("");
  TimeText->GetNode()->SetActive(false);
  B_Connect->GetNode()->SetActive(true);
  Completed->SetActive(true);
}

void UnderMaintenance::Connect() {
  B_Connect->SetInteractable(false);
  SceneLoader::LoadSplashScene();
}

}  // namespace core
