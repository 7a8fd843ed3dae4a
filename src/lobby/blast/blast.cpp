/*
 * Follows the scenes: when a card table or the main menu loads, LevelWasLoaded looks up the live
 * promotion and the configuration and runs SetUpScene. That waits for the bundle, renews the
 * stored state and creates the progress bar or the lobby button. The promotion and its open bundle
 * stay in the manager, where LoadAsset and LoadText use them later. Progress and expiry are kept
 * in the preferences, so the static methods can read them without a manager.
 */
#include "lobby/blast/blast.h"

#include "core/assets/dynamic_assets_manager.h"
#include "core/assets/marketing_assets_manager.h"
#include "core/config/json_loader.h"
#include "core/log/error_manager.h"
#include "core/scenes/scenes.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/ui/timer.h"
#include "lobby/blast/blast_progress_bar.h"

namespace lobby {
namespace {

namespace Keys = PlayerPrefsNames;

// A promotion's bundle is fetched after the login; a lobby that opens first waits this long for it.
constexpr double BundlePatience = 30;
constexpr double BundleCheckSeconds = 0.25;

bool IsCardTableScene(std::string_view scene) {
  // Any scene whose name begins with "room", in upper or lower case, counts as a table.
  return scene == Scenes::Game || ToLower(scene).starts_with("room");
}

std::optional<Promotion> LivePromotion() {
  for (const Promotion& promotion : PlayerStats::Current().Promotions) {
    // The first live one in list order wins. It is returned as a copy, so it does not depend on
    // the list afterwards.
    if (ToLower(promotion.Type) == "blast" && promotion.Expire > LocalNow()) return promotion;
  }
  return std::nullopt;
}

double SecondsUntilExpiry() {
  const std::optional<DateTime> expiry = Preferences::GetDateTime(Keys::BlastExpirationDate);
  // A missing expiry and one in the past both give 0.
  return expiry ? std::max(0.0, expiry->SecondsSince(LocalNow())) : 0;
}

}  // namespace

REGISTER_COMPONENT(Blast);

Ref<Blast> Blast::BlastManager() { return Find<Blast>("Blast"); }

bool Blast::IsBlastReady() { return Preferences::GetInt(Keys::BlastIsReady) > 0; }

void Blast::SetBlastReady(bool isReady) {
  Preferences::SetInt(Keys::BlastIsReady, isReady ? 1 : 0);
  if (!isReady) Preferences::SetInt(Keys::BlastCurrentEarnings, 0);
}

bool Blast::IsBlastPromotionActive() {
  const Ref<Blast> manager = BlastManager();
  // Expiry is tested again here, because a promotion can run out after its scene was set up.
  return manager && manager->CurrentPromotion && manager->CurrentPromotion->Expire > LocalNow();
}

const BlastConfig* Blast::LoadedConfig() {
  const std::optional<BlastConfig>& loaded = JsonLoader::loadingEngine().BlastConfigs;
  // Points into the loader's own data, so it holds only while that stays in place; LevelWasLoaded
  // takes a copy.
  return loaded ? &*loaded : nullptr;
}

void Blast::DestroyProgressBar() {
  if (const Ref<Blast> manager = BlastManager()) Destroy(manager->ProgressBarObj);
}

int Blast::PlayerLevel() {
  const int stored = Preferences::GetInt(Keys::BlastPlayerLevel);
  // A stored level of 0 or less counts as none.
  return stored > 0 ? stored : PlayerStats::Current().Level;
}

void Blast::Start() { Stage::SceneLoaded().Add({this, &Blast::LevelWasLoaded}); }

void Blast::LevelWasLoaded(const std::string& scene) {
  const bool isTable = IsCardTableScene(scene);
  // Other scenes return before the promotion is touched, so it keeps its last value there.
  if (!isTable && scene != Scenes::MainMenu) return;

  CurrentPromotion = LivePromotion();
  if (!CurrentPromotion) return;
  const BlastConfig* loaded = LoadedConfig();
  if (!loaded) return;
  config = *loaded;
  // The routine takes its arguments by value, since it can still be waiting when this scene name
  // is gone or CurrentPromotion has changed.
  Run(SetUpScene(scene, *CurrentPromotion));
}

// The scene's own nodes exist by now, but its components have not started.
Routine Blast::SetUpScene(std::string scene, Promotion promotion) {
  const std::string name = promotion.AssetBundle;
  const auto isWaiting = [name] {
    return !MarketingAssetsManager::Instance()->IsBundleReady(name, MarketingBannerTypes::promotions) &&
           DynamicAssetsManager::IsDownloading();
  };
  // Waiting ends when the bundle is ready, when nothing is being downloaded any more, or after 30
  // seconds, which is 120 checks of 0.25.
  for (double waited = 0; isWaiting() && waited < BundlePatience; waited += BundleCheckSeconds) {
    co_await Seconds(BundleCheckSeconds);
    // The player may have moved on; a later scene that needs Blast gets its own routine, and this
    // one must not build into it.
    if (Stage::SceneName() != scene) co_return;
  }
  // Also fills bundle_, from which both Create methods take their templates.
  if (!OpenBundle(name)) {
    ErrorManager::ClientError("Blast error, bundle is null", name);
    co_return;
  }

  const std::optional<DateTime> storedExpiry = Preferences::GetDateTime(Keys::BlastExpirationDate);
  // A missing or past expiry means that the stored progress belongs to an earlier promotion. This
  // must come before the two writes below: it tests the old expiry, and the reset removes both
  // keys.
  if (!storedExpiry || *storedExpiry < LocalNow()) ResetBlastPlayerPrefs();
  Preferences::SetDateTime(Keys::BlastExpirationDate, promotion.Expire);
  Preferences::SetString(Keys::BlastPromotionName, name);

  if (IsCardTableScene(scene)) {
    CreateProgressBar();
  } else {
    CreateLobbyButton();
  }
}

Bundle Blast::OpenBundle(const std::string& name) {
  if (name.empty()) return {};
  // The same name reuses the open bundle; another name replaces it once that bundle is ready.
  if (bundle_ && bundleName_ == name) return bundle_;
  if (!MarketingAssetsManager::Instance()->IsBundleReady(name, MarketingBannerTypes::promotions)) return {};
  bundle_ = MarketingAssetsManager::Instance()->LoadFromFileOrCache(name, MarketingBannerTypes::promotions);
  bundleName_ = name;
  return bundle_;
}

void Blast::CreateProgressBar() {
  const Ref<Node> canvas = Find("Canvas");
  const Template asset = bundle_.LoadTemplate("ProgressBar");
  if (!canvas || !asset) return ErrorManager::ClientError("Failed to load Blast asset", "ProgressBar");

  // Removes the bar of an earlier setup, so that only one is left.
  Destroy(ProgressBarObj);
  ProgressBarObj = asset.Create(canvas);
  if (const Ref<Node> hands = Find("PlayerCardsContainer"); hands && hands->Parent() == canvas) {
    // Places the bar right after the cards: with the cards at index 4 it goes to 5. The index
    // means something only among children of the same parent, hence the test above.
    ProgressBarObj->SetSiblingIndex(hands->SiblingIndex() + 1);
  }
  ProgressBarObj->SetPosition({});
  ProgressBar = ProgressBarObj->Get<BlastProgressBar>();
  // Relies on the configuration that LevelWasLoaded copied before it ran the setup.
  ProgressBar->Init(config);
}

void Blast::CreateLobbyButton() {
  const Ref<Node> location = Find("BlastButtonLocation");
  const Template asset = bundle_.LoadTemplate("LobbyButton");
  if (!location || !asset) return ErrorManager::ClientError("Failed to load Blast asset", "LobbyButton");

  // The button takes the place of the sign-in, whose script and button both go out of sight.
  for (const char* place : {"FB Connect", "FB_ConnectButton"}) {
    if (const Ref<Node> facebook = Find(place)) facebook->SetPosition({10000, 0});
  }
  const Ref<Node> button = asset.Create(location);
  button->SetPosition({});
  // SetUpScene has just stored the promotion's expiry, so the timer counts down to that. A button
  // without a timer is accepted.
  if (const Ref<Timer> timer = button->Child<Timer>("TimerContainer")) timer->JustCount(SecondsUntilExpiry());
}

Template Blast::LoadAsset(std::string_view name) {
  // A caller may come before any scene has been set up, so the promotion is looked up here when
  // none is held.
  if (!CurrentPromotion) CurrentPromotion = LivePromotion();
  Bundle bundle = bundle_;
  // An open bundle is used first; this does not wait for one that is still on its way.
  if (!bundle && CurrentPromotion) bundle = OpenBundle(CurrentPromotion->AssetBundle);
  if (!bundle) {
    ErrorManager::ClientError("Failed to load Blast asset",
                              fmt::format("CurrentPromotion: {0}, AssetBundle:{1}", !CurrentPromotion,
                                          CurrentPromotion ? CurrentPromotion->AssetBundle : "null"));
    return {};
  }
  return bundle.LoadTemplate(name);
}

std::optional<std::string> Blast::LoadText(std::string_view name) {
  if (!CurrentPromotion) CurrentPromotion = LivePromotion();
  Bundle bundle = bundle_;
  if (!bundle && CurrentPromotion) bundle = OpenBundle(CurrentPromotion->AssetBundle);
  // Unlike LoadAsset, this reports no error when there is no bundle.
  return bundle ? bundle.LoadText(name) : std::nullopt;
}

void Blast::ResetBlastPlayerPrefs() {
  for (const char* key :
       {Keys::BlastSessionNumber, Keys::BlastCurrentEarnings, Keys::BlastStepsCount, Keys::BlastCurrentBoard,
        Keys::BlastCurrentBoardPrizes, Keys::BlastCurrentBoardOpenedBoxes, Keys::BlastIsReady,
        Keys::BlastExtraTurns, Keys::BlastCurrentBoardImages, Keys::BlastExpirationDate,
        Keys::BlastIsSeenQuickTutorial, Keys::BlastIsSeenProgressBarTutorial, Keys::BlastPromotionName}) {
    Preferences::Remove(key);
  }
  // Stored after the removals, so that PlayerLevel goes by the level at this moment even if the
  // player rises later.
  Preferences::SetInt(Keys::BlastPlayerLevel, PlayerStats::Current().Level);
}

Template BlastGate::LoadAsset(std::string_view name) {
  const Ref<Blast> manager = Blast::BlastManager();
  // Without a manager the caller gets an empty template, just as when the bundle is not there.
  return manager ? manager->LoadAsset(name) : Template();
}

}  // namespace lobby
