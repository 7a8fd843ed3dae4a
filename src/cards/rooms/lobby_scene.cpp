/*
 * Holds the steps that a lobby controller calls from its own Start: showing the player, opening
 * popups that were asked for earlier, starting the in-app popups and preparing the clean-up. The
 * popups are chained by events, and each listener removes itself when it fires. BeginVisit hooks
 * the change of scene, after which the bundles are released, the derived lobby's own ones last.
 */
#include "cards/rooms/lobby_scene.h"

#include "core/assets/marketing_manager.h"
#include "core/config/version_manager.h"
#include "core/events/event_manager.h"
#include "core/events/match_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/scenes/scene_loader.h"
#include "core/session/lobby_services.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "platform/sdk/social_network.h"

namespace cards {

void LobbyScene::Declare(Declaration& declare) {
  declare.Field("FB_ConnectButton", FB_ConnectButton);
  declare.Field("DevelopmentControls", DevelopmentControls);
  declare.Field("LobbyAdditionalObjectsLoaderScript", LobbyAdditionalObjectsLoaderScript);
  declare.Operation("ShowMenu", this, &LobbyScene::ShowMenu);
  declare.Operation("ResetCache", this, &LobbyScene::ResetCache);
  declare.Operation("EnableDebugLog", this, &LobbyScene::EnableDebugLog);
}

void LobbyScene::OnCreate() {
  // Start makes the same check for itself, as returning here does not keep it from running.
  if (SceneLoader::DivertToFirstScene()) return;
  if (DevelopmentControls) DevelopmentControls->SetActive(VersionManager::IsDevelopmentBuild());
}

void LobbyScene::ShowPlayer() {
  const Ref<Image> avatar = Find<Image>("Avatar");
  avatar->SetSprite(PlayerStats::Avatar());
  // Without a picture the image keeps the alpha that it had.
  if (avatar->GetSprite()) avatar->SetAlpha(1);
  if (!PlayerStats::FacebookId().empty()) FB_ConnectButton->SetActive(false);
}

void LobbyScene::OpenRequestedPopups() {
  using namespace PlayerPrefsNames;
  // An unfinished purchase stays stored for the store to take up.
  if (Preferences::Has(OpenStore) || Preferences::Has(ProcessingUserPurchase)) {
    ErrorManager::ClientLog(
        "Open Store Automatically",
        fmt::format("OpenStore: {}, ProcessingUserPurchase: {}", Preferences::GetInt(OpenStore),
                    Preferences::GetString(ProcessingUserPurchase)));
    // Clears the request alone, so a stored purchase opens the store again on the next visit for
    // as long as its key exists.
    Preferences::Remove(OpenStore);
    LobbyAdditionalObjectsLoaderScript->CreateStore();
  }
  // Independent of the store above: both popups can open in one visit.
  if (Preferences::Has(OpenInsufficientBalance)) {
    Preferences::Remove(OpenInsufficientBalance);
    LobbyAdditionalObjectsLoaderScript->ShowInsufficientBalancePopup();
  }
}

void LobbyScene::StartInApps(bool mayStartNow) {
  // With bonus data the popups wait for the bonus even if mayStartNow is true. With neither,
  // nothing starts.
  if (RunState<FirstWeekBonusService>().HasData()) {
    EventManager::StartListening(eventNames::FirstWeekDailyBonusCollected,
                                 Callback<>{this, &LobbyScene::FirstWeekDailyBonusCollected});
  } else if (mayStartNow) {
    // Listens before the popups start, so that an end reported during the call is not missed. The
    // path through the bonus does not listen for it, so no personal offer follows there.
    EventManager::StartListening(eventNames::InappsFinished, Callback<>{this, &LobbyScene::InappsFinished});
    RunState<InAppService>().ShowInApps();
  }
}

void LobbyScene::FirstWeekDailyBonusCollected() {
  EventManager::StopListening(eventNames::FirstWeekDailyBonusCollected, this);
  RunState<InAppService>().ShowInApps();
}

void LobbyScene::InappsFinished() {
  EventManager::StopListening(eventNames::InappsFinished, this);
  RunState<PersonalOffersService>().ShowRegularOffer("Lobby");
}

void LobbyScene::BeginVisit() {
  MatchManager::Shared().CurrentMatchModel.reset();
  Stage::SceneChanged().Add({this, &LobbyScene::SceneChangedEvent});
}

void LobbyScene::SceneChangedEvent(const std::string& previous, const std::string& next) {
  // Loading the same scene again keeps its bundles.
  if (next == previous) return;
  MarketingManager::UnloadAllBundles();
  RunState<InAppService>().UnloadAllBundles();
  UnloadBundles(next);
}

void LobbyScene::ShowMenu() {
  const Ref<Node> panel = Find("TempInfo");
  // Each call moves the panel by 2500 and turns the sign around, so y goes from 0 to 2500 and back
  // to 0.
  panel->SetPosition({panel->Position().x, panel->Position().y + moveIt});
  moveIt = -moveIt;
}

void LobbyScene::ResetCache() {
  RunState<SocialNetwork>().LogOut();
  MyLogger::Debug("ResetCache");
  // Wipes the stored preferences as a whole, including an unfinished purchase and the tutorial
  // flags, so the splash scene starts from a blank state.
  Preferences::RemoveAll();
  SceneLoader::LoadSplashScene();
}

void LobbyScene::EnableDebugLog() {
  MyLogger::Init();
  MyLogger::SetDebugEnabled(true);
}

}  // namespace cards
