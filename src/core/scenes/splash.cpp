/*
 * Fills a loading bar while the configuration, the login and the first bundles come in, then opens
 * the login scene for a new player or the lobby for a known one. Start registers the listeners,
 * and StartGame launches two routines: one leads through JsonLoader to the login, the other polls
 * the bundles. Their results reach Update as flags, which it reads each frame to decide how the
 * bar moves. The bar cannot pass 0.9 until the three conditions of IsEverythingLoaded hold, and a
 * wait that lasts too long ends in RecoverFromStall.
 */
#include "core/scenes/splash.h"

#include <algorithm>
#include <array>

#include "core/assets/assets_manager.h"
#include "core/assets/marketing_manager.h"
#include "core/config/json_loader.h"
#include "core/config/service_settings.h"
#include "core/config/version_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/notifications/notifications_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/scenes/version_control.h"
#include "core/session/login_helper.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/social/facebook_profile_picture_manager.h"
#include "core/sound/sound_manager.h"
#include "platform/io/device.h"

namespace core {
namespace {

constexpr double NewUserLoaderDuration = 40;
constexpr double ExistingUserLoaderDuration = 12;
constexpr double EditorLoaderDuration = 2;
constexpr double EditorExtraWaitingTime = 5;

// Once everything is in, and not before this many seconds, the bar hurries to its end.
constexpr double HurryAfter = 3;
constexpr double HurrySpeed = 4;
// While something is missing, the bar slows down from the one fill and stops at the other.
constexpr double SlowFill = 0.75;
constexpr double HighestWaitingFill = 0.9;
constexpr double Deccelerator = 0.5;

// The bar's times at which a new player's wait is reported.
constexpr std::array ReportToLogs = {3,  5,  10, 15, 20, 25, 30, 35, 40, 45,
                                     50, 55, 60, 65, 70, 75, 80, 85, 90};
constexpr auto IdPrefix = "ID: ";

// Goes by whether the bundle is ready, not by isNewUser, so a known player without it also gets
// the 40 seconds.
double LoaderDuration() {
  if (Build().isEditor) return EditorLoaderDuration;
  return AssetsManager::IsBundleReady(AssetsNames::manavatarinitial) ? ExistingUserLoaderDuration
                                                                     : NewUserLoaderDuration;
}

bool AreInitialBundlesReady() {
  return AssetsManager::IsBundleReady(AssetsNames::manavatarinitial) &&
         AssetsManager::IsBundleReady(AssetsNames::womanavatarinitial) &&
         AssetsManager::IsBundleReady(AssetsNames::lobby);
}

// Outlives the splash, and listens once however many splashes there are.
void ShowEngineMessagesOnScreen() {
  // The run state holds one Listener for all splashes, so Remove finds the registration of an
  // earlier splash and Add never doubles it.
  struct Listener : Object {};
  const Ref<Object> owner = &RunState<Listener>();
  LogWritten().Remove(owner);
  LogWritten().Add({owner, MyLogger::GlobalErrorHandler});
}

}  // namespace

REGISTER_COMPONENT(Splash);

void Splash::Declare(Declaration& declare) {
  declare.Field("loginHelper", loginHelper);
  declare.Field("Loader", Loader);
  declare.Field("Light", Light);
  declare.Field("IsFadeInLight", IsFadeInLight);
  declare.Field("LightStartPos", LightStartPos);
  declare.Field("LightEndPos", LightEndPos);
  declare.Field("PlayerId", PlayerId);
  declare.Operation("ContactSupport", this, &Splash::ContactSupport);
  declare.Operation("CopyPlayerId", this, &Splash::CopyPlayerId);
}

void Splash::Start() {
  if (SceneLoader::DivertToFirstScene()) return;

  ErrorManager::ClientLog("Splash Scene Started");
  MoveLoader();
  MarketingManager::UnloadAllBundles();
  HttpRequestHelper::Init();
  // Both listeners are in place before StartGame, so an event raised by the startup work finds the
  // splash listening.
  EventManager::StartListening(eventNames::ErrVersion, {this, &Splash::ShowVersionControl});
  EventManager::StartListening(eventNames::UnderMaintenance, {this, &Splash::UnderMaintenanceIsShown});
  StartGame();
}

void Splash::StartGame() {
  loaderDuration = LoaderDuration();
  if (Build().isEditor) ExtraWaitingTime = EditorExtraWaitingTime;
  // Must be set before the routines start, since TryToLogin, ReportStatus and LoadNextScene choose
  // by it.
  Shared().isNewUser = PlayerStats::Name().empty();
  if (Shared().isNewUser) NotificationsManager::SetNewUserNotifications();

  ShowEngineMessagesOnScreen();
  MyLogger::SetDebugEnabled(true);
  Run(Initialize());
  Run(CheckInitialBundles());
}

Routine Splash::Initialize() {
  co_await EndOfFrame();
  // Shows an id kept from an earlier run at once; a new player has none yet, so FinsihedLogin
  // calls this again.
  SetPlayerId();
  SoundManager::StopBackgroundMusic(0);
  JsonLoader::Init({this, &Splash::TryToLogin});

  co_await Seconds(1);
  FacebookProfilePictureManager::CheckForOldImages();
}

Routine Splash::CheckInitialBundles() {
  while (!AreInitialBundlesReady()) co_await Seconds(0.75);
  isInitialBundlesLoaded = true;
  MyLogger::VexelCustomEvent("Initial Bundles Loaded");
}

// A new user who already has a token needs no server call but stays isNewUser, so LoadNextScene
// still picks the login scene.
void Splash::TryToLogin() {
  if (!Shared().isNewUser) {
    loginHelper->UserLogin({this, &Splash::FinsihedLogin});
    return;
  }

  MyLogger::VexelCustomEvent("New User");
  if (PlayerStats::RefToken().empty()) {
    loginHelper->CreateUser({this, &Splash::FinsihedLogin});
  } else {
    // An earlier run created the player and ended in the login scene.
    FinsihedLogin();
  }
}

void Splash::FinsihedLogin() {
  isFinsihedLogin = true;
  MyLogger::VexelCustomEvent("Finished Login");
  SetPlayerId();
}

void Splash::SetPlayerId() {
  if (PlayerId && !PlayerStats::Id().empty()) PlayerId->SetText(IdPrefix + PlayerStats::Id());
}

void Splash::CopyPlayerId() {
  // The label's text carries the prefix, so "ID: 123" is copied as "123".
  Device::CopyToClipboard(ReplaceAll(PlayerId->GetText(), IdPrefix, ""));
  PlayerId->GetNode()->Parent()->Child("Tooltip")->SetActive(true);
}

void Splash::ContactSupport() { Device::OpenLink(ServiceSettings::Current().supportUrl); }

void Splash::ShowVersionControl() {
  ErrorManager::ClientLog("Version Control Popup", std::to_string(VersionManager::VersionCode()));
  MyLogger::VexelCustomEvent("Version Control Popup");
  VersionControl::Show();
}

void Splash::Update() {
  // loaderDuration stays 0 when Start diverts, so nothing below runs without StartGame. A full bar
  // or a stall ends the updates for good, which keeps GoToNextScene and RecoverFromStall to one
  // call each.
  if (loaderDuration == 0 || FillAmount >= 1 || IsStuck) return;

  // Starts the load while the bar still has a way to go. With 3 of 12 seconds passed, the other 9
  // take 9 / 4 = 2.25 seconds.
  if (IsEverythingLoaded() && timePassed > HurryAfter) {
    accelerator = HurrySpeed;
    LoadNextScene();
  }
  timePassed += FrameTime * accelerator;
  if (IsEverythingLoaded()) {
    AdvanceToNextScene();
  } else {
    AdvanceWhileWaiting();
  }
  MoveLoader();
}

bool Splash::IsEverythingLoaded() const {
  return Shared().isDoneLoadingConfig && isFinsihedLogin && isInitialBundlesLoaded;
}

std::string Splash::GateDetails() const {
  return fmt::format("isDoneLoadingConfig: {}, isFinsihedLogin: {}, isInitialBundlesLoaded: {}",
                     BoolText(Shared().isDoneLoadingConfig), BoolText(isFinsihedLogin),
                     BoolText(isInitialBundlesLoaded));
}

void Splash::AdvanceToNextScene() {
  // A long wait caps the fill but not timePassed, so the bar may jump from 0.9 to full in one
  // frame once everything is in.
  FillAmount = std::min(timePassed / loaderDuration, 1.0);
  if (FillAmount >= 1) GoToNextScene();
}

// With a duration of 12 the bar reaches 0.75 after 9 seconds. From there its time runs at half
// speed, so 0.9, at 10.8, takes another 3.6 seconds. ExtraWaitingTime falls at full speed from the
// same point, so its 20 seconds run out about 29 seconds after the start.
void Splash::AdvanceWhileWaiting() {
  FillAmount = std::min(timePassed / loaderDuration, HighestWaitingFill);
  if (Shared().isNewUser) ReportStatus();
  if (FillAmount <= SlowFill) return;

  timePassed -= Deccelerator * FrameTime;
  ExtraWaitingTime -= FrameTime;
  // A popup that already tells the player why nothing happens holds back the recovery, but the
  // countdown goes on. If the connection popup closes after the time is up, the next frame
  // recovers at once.
  const bool isExplained = ErrorManager::Shared().IsNoConnectionPopupOpen || IsUnderMaintenance;
  if (ExtraWaitingTime <= 0 && !isExplained) RecoverFromStall();
}

void Splash::ReportStatus() {
  // The size is tested first, so the index never runs past the table. At most one report goes out
  // per frame, each time once.
  if (statusReportsSent == ReportToLogs.size() || timePassed <= ReportToLogs[statusReportsSent]) return;
  const std::string status = fmt::format("Splash Loader Status {}", ReportToLogs[statusReportsSent++]);
  ErrorManager::ClientLog(status, GateDetails());
  MyLogger::VexelCustomEvent(status);
}

// The first stall tries again; a second in a row blames the connection.
void Splash::RecoverFromStall() {
  IsStuck = true;
  ErrorManager::ClientError("Loader didnt complete", GateDetails());
  // The stored mark is how the reloaded splash, which starts with fresh fields, knows that the one
  // before it stalled. GoToNextScene clears it, so only stalls in a row count.
  if (Preferences::Has(PlayerPrefsNames::IsFailedToLoadGame)) {
    Preferences::Remove(PlayerPrefsNames::IsFailedToLoadGame);
    EventManager::TriggerEvent(eventNames::ErrConnection);
  } else {
    Preferences::SetInt(PlayerPrefsNames::IsFailedToLoadGame, 1);
    SceneLoader::LoadSplashScene();
  }
}

void Splash::MoveLoader() {
  const double start = LightStartPos->Position().x;
  // The sum of the absolute values is the distance between markers on either side of zero: from
  // -300 to 300 it is 600, and half a bar puts the light at 0.
  const double lightDistance = std::abs(start) + std::abs(LightEndPos->Position().x);
  Loader->SetFill(FillAmount);
  Light->GetNode()->SetPosition({start + lightDistance * FillAmount, 0});
  // Starts at 0.3 and is opaque from a fill of 0.7.
  if (IsFadeInLight) Light->SetAlpha(std::min(FillAmount + 0.3, 1.0));
}

void Splash::LoadNextScene() {
  // Update calls this in every hurried frame, so a load that has begun is kept. It stays held back
  // until GoToNextScene releases it.
  if (sceneLoad) return;
  sceneLoad = Shared().isNewUser ? SceneLoader::LoadLoginSceneAsync() : SceneLoader::LoadLobbySceneAsync();
  sceneLoad.AllowActivation(false);
}

void Splash::GoToNextScene() {
  // Needed for a bar that fills before HurryAfter, as the editor's 2 seconds do; otherwise the
  // load is already under way.
  LoadNextScene();
  Preferences::Remove(PlayerPrefsNames::IsFailedToLoadGame);
  sceneLoad.AllowActivation(true);
}

}  // namespace core
