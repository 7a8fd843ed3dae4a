/*
 * Runs the popups from the server's array to the screen. StartDownloading queues the due items and
 * requests their art; ShowInApps then starts a routine that tries the queue each frame until a
 * popup shows or the waiting time runs out. The shown item stays queued until InAppPopup::Close
 * removes it and asks for the next one. The other ways out lead to UnloadAllBundles, which ends
 * the queue and announces it. The queue is shared across lobbies, while the count of popups seen
 * belongs to one component.
 */
#include "lobby/marketing/in_app_manager.h"

#include "core/assets/marketing_assets_manager.h"
#include "core/events/event_manager.h"
#include "core/log/error_manager.h"
#include "core/ui/loader.h"
#include "lobby/marketing/in_app_popup.h"

namespace lobby {
namespace {

constexpr auto Kind = MarketingBannerTypes::inapps;
constexpr double FadeSeconds = 0.5;
constexpr double ScaleSeconds = 0.5;

Ref<Node> Container() { return Find("InAppsContainer"); }

// The result points into the queue's vector, so it must not be kept past a push or an erase.
InAppModel* Queued(int id) {
  auto& inApps = InAppManager::Shared().InApps;
  const auto item = std::ranges::find(inApps, id, &InAppModel::Id);
  return item == inApps.end() ? nullptr : &*item;
}

// A picture of the bundle on a child of the art, at the picture's own size.
void ShowPicture(const Ref<Node>& popup, const Bundle& bundle, std::string_view child,
                 std::string_view picture) {
  const Ref<Image> image = popup->Child<Image>(child);
  if (!image) return;
  image->SetSprite(bundle.LoadSprite(picture));
  image->SetNativeSize();
}

// Art whose bundle has no button picture keeps the button that it draws itself.
bool HasButtonPicture(const Bundle& bundle) {
  // Names are compared in lower case, so an asset called "B_Button.png" counts as well.
  return std::ranges::any_of(bundle.AssetNames(), [](const std::string& name) {
    return ToLower(name).find("button") != std::string::npos;
  });
}

}  // namespace

REGISTER_COMPONENT(InAppManager);

void InAppManager::Declare(Declaration& declare) {
  declare.Operation("ShowNextInApp", this,
                    static_cast<void (InAppManager::*)()>(&InAppManager::ShowNextInApp));
}

void InAppManager::StartDownloading(const Json& inAppsArray, bool isNewSession) {
  // An empty or malformed array changes nothing: the queue and the array kept for a refill both
  // stay as they were.
  if (!inAppsArray.IsArray() || inAppsArray.Size() == 0) return;
  Queue& queue = Shared();
  queue.InAppsArray = inAppsArray;
  for (const Json& item : inAppsArray.Items()) {
    InAppModel inApp = InAppModel::FromJson(item);
    if (!IsNeedToShow(inApp, isNewSession)) continue;
    // An item whose id is already queued is replaced in its place, so a repeated announcement does
    // not show twice.
    if (InAppModel* known = Queued(inApp.Id)) {
      *known = std::move(inApp);
    } else {
      queue.InApps.push_back(std::move(inApp));
    }
  }
  MarketingAssetsManager::Instance()->DownloadBanners(queue.InApps, Kind);
}

void InAppManager::RestartDownloading() {
  StartDownloading(Shared().InAppsArray, true);
  Shared().IsSwitching = true;
}

bool InAppManager::IsNeedToShow(const InAppModel& inApp, bool isNewSession) {
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // free function that holds the rule.
  return lobby::IsNeedToShow(inApp, isNewSession, Preferences::GetDateTime(InAppShownKey(inApp.Id)),
                             LocalNow());
}

void InAppManager::UnloadAllBundles() {
  for (InAppModel& inApp : Shared().InApps) {
    if (inApp.AssetBundle) MarketingAssetsManager::Instance()->Unload(inApp.AssetBundleName, Kind);
  }
  Shared().InApps.clear();
  // Raised after the queue is cleared and before any refill, so listeners find it empty.
  EventManager::TriggerEvent(eventNames::InappsFinished);
  // The flag is cleared in the same step that reads it, so one switch causes one refill. Passing
  // true makes items of the rule "session" due again.
  if (std::exchange(Shared().IsSwitching, false)) StartDownloading(Shared().InAppsArray, true);
}

void InAppManager::ShowInApps() {
  const auto& inApps = Shared().InApps;
  // One loaded bundle is enough to show something at once, so no time is spent waiting for the
  // rest.
  if (std::ranges::any_of(inApps,
                          [](const InAppModel& inApp) { return static_cast<bool>(inApp.AssetBundle); }))
    Shared().WaitingTime = 0;
  ShowNextInApp(Shared().WaitingTime);
}

void InAppManager::ShowNextInApp(double waitingTime) {
  if (CurrentlySeenInApps >= MaxInApps) return UnloadAllBundles();
  Run(ShowNext(waitingTime));
}

Routine InAppManager::ShowNext(double waitingTime) {
  // Even an empty queue goes through UnloadAllBundles, because that raises InappsFinished and does
  // the refill that a switch has left pending.
  if (Shared().InApps.empty()) {
    UnloadAllBundles();
    co_return;
  }
  if (waitingTime > 1) Loader = CreateLoader(Container());

  // The first try comes before any wait, so a waiting time of 0, as Close passes, still gets
  // exactly one attempt.
  bool isShown = ShowFirstReady();
  while (!isShown && waitingTime > 0) {
    co_await NextFrame();
    waitingTime -= FrameTime;
    isShown = ShowFirstReady();
  }
  if (Loader) Destroy(Loader);
  // Nothing could be shown in time, so the whole queue is given up, including items whose art is
  // still on its way.
  if (!isShown) UnloadAllBundles();
}

bool InAppManager::ShowFirstReady() {
  const std::string& scene = Stage::SceneName();
  auto& inApps = Shared().InApps;
  // The loop header has no increment, because the erase at the end already yields the next item;
  // the branches that skip an item step forward themselves. Skipped items, meant for another scene
  // or not yet downloaded, stay queued for a later call.
  for (auto inApp = inApps.begin(); inApp != inApps.end();) {
    if (!inApp->IsCurrentLocationValid(scene)) {
      ++inApp;
      continue;
    }
    if (!inApp->AssetBundle &&
        MarketingAssetsManager::Instance()->IsBundleReady(inApp->AssetBundleName, Kind)) {
      inApp->AssetBundle =
          MarketingAssetsManager::Instance()->LoadFromFileOrCache(inApp->AssetBundleName, Kind);
    }
    if (!inApp->AssetBundle) {
      ++inApp;
      continue;
    }
    // The item is not erased on success: Close looks it up by id to unload its bundle.
    if (ShowPopup(*inApp)) {
      ++CurrentlySeenInApps;
      return true;
    }
    // Damaged art goes, to be downloaded again, and the next popup takes its turn.
    MarketingAssetsManager::Instance()->DropDamaged(inApp->AssetBundleName, Kind);
    inApp = inApps.erase(inApp);
  }
  return false;
}

bool InAppManager::ShowPopup(const InAppModel& inApp) {
  Ref<Node> popup;
  try {
    popup = inApp.AssetBundle.LoadTemplate("prefab").Create(Container());
    const Ref<InAppPopup> script = popup->Get<InAppPopup>();
    if (!script) throw std::runtime_error("the art has no InAppPopup");
    // Both values must be in place before the popup's Start runs, which stores the showing under
    // this id and puts the text on screen.
    script->InAppId = inApp.Id;
    script->CustomText = inApp.CustomText;
  } catch (const std::exception& error) {
    if (popup) Destroy(popup);
    ErrorManager::ClientError("In-app art cannot be shown: " + inApp.AssetBundleName, error.what());
    return false;
  }
  popup->SetPosition({});
  popup->SetScale(0);
  ShowPicture(popup, inApp.AssetBundle, "background", "background");
  if (HasButtonPicture(inApp.AssetBundle)) ShowPicture(popup, inApp.AssetBundle, "B_Action", "button");
  popup->ScaleTo(1, ScaleSeconds);

  const Ref<Image> overlay = Container()->Child<Image>("Overlay");
  overlay->SetColor({0, 0, 0, 0});
  overlay->SetEnabled(true);
  // Negative means unset and gives 200/255, about 0.78. An explicit 0 is kept and leaves the lobby
  // undimmed.
  overlay->FadeTo(inApp.Transparency < 0 ? OverlayTransparency : inApp.Transparency, FadeSeconds);
  return true;
}

}  // namespace lobby
