/*
 * Stacks map sections, each a prefab from the bundle of its number, and makes the scroll content
 * taller to match. Start queues the missing bundles, scrolls to the last room played and only then
 * listens to scrolling. After that UserScrolled adds sections near the top, while Update times the
 * arrow hints, which a scroll postpones.
 */
#include "bingo/lobby/bingo_lobby_background_loader.h"

#include "core/assets/assets_manager.h"
#include "core/config/json_loader.h"
#include "core/log/error_manager.h"
#include "core/session/player_prefs_names.h"
#include "platform/ui/scroll_view.h"

namespace bingo {

REGISTER_COMPONENT(BingoLobbyBackgroundLoader);

namespace {

constexpr int FirstRoom = 1000;
constexpr double NearTheTop = 0.95;

}  // namespace

void BingoLobbyBackgroundLoader::Declare(Declaration& declare) {
  declare.Field("Clouds", Clouds);
  declare.Field("Scroller", Scroller);
  declare.Field("ScrollUpArrows", ScrollUpArrows);
  declare.Field("ScrollDownArrows", ScrollDownArrows);
}

void BingoLobbyBackgroundLoader::Start() {
  Type = "bingolobby";
  // Set before the calls below, which build the bundle names from it: section 3 is "bingolobby/3".
  bundleNamePrefix = "bingolobby/";
  AssetsFolderPath = AssetsManager::AssetsFolderPath() / "bingolobby";
  ExpirationInDays = 14;
  Init();

  DownloadAll();
  SnapToLastRoom();
  Scroller->Scrolled.Add({this, &BingoLobbyBackgroundLoader::UserScrolled});
  Stage::SceneLoaded().Add({this, &BingoLobbyBackgroundLoader::LevelWasLoaded});
}

void BingoLobbyBackgroundLoader::DownloadAll() {
  for (const auto& [name, version] : JsonLoader::loadingEngine().BingoLobbyConfig.Backgrounds) {
    const std::optional<int> number = TryParseInt(name);
    if (!number) {
      ErrorManager::ClientError("Map section without a number", name);
    } else if (!AssetsManager::IsBundleReady(bundleNamePrefix + name)) {
      Backgrounds.emplace_back(*number, name, 0, 0, "bingo", version, "");
    }
  }
  if (!Backgrounds.empty()) DownloadBanners(Backgrounds, "");
}

void BingoLobbyBackgroundLoader::SnapToLastRoom() {
  const int room = Preferences::GetInt(PlayerPrefsNames::RoomNumber);
  if (room <= FirstRoom) return;

  const std::string name = std::to_string(room);
  // Sections are added until one brings a node named by the room's number. If a section is not on
  // the device, the scroll position is left alone.
  while (!Find(name)) {
    if (!LoadNextBackground()) return;
  }
  SnapTo(Find(name));
}

bool BingoLobbyBackgroundLoader::LoadNextBackground() {
  const std::string number = std::to_string(NumOfBackgrounds + 1);
  if (!IsBundleReady(bundleNamePrefix + number, "", false)) return false;
  const Bundle bundle = LoadFromFileOrCache(bundleNamePrefix + number, "", false);
  if (!bundle) return false;

  // Raised only after a successful load, so a failed attempt tries the same section again next
  // time. The count starts at 2, which makes "3" the first one loaded.
  ++NumOfBackgrounds;
  StackOnTop(bundle.LoadTemplate(number).Create(GetNode()));
  return true;
}

void BingoLobbyBackgroundLoader::StackOnTop(const Ref<Node>& section) {
  const Vec2 growth{0, section->Size().y};
  // With the clouds at y 2000, a section 800 high is placed at 2000, the clouds move to 2800 and
  // the content grows by 800.
  section->SetPosition({0, Clouds->Position().y});
  Clouds->SetPosition(Clouds->Position() + growth);
  Clouds->BringToFront();
  GetNode()->SetSize(GetNode()->Size() + growth);
}

void BingoLobbyBackgroundLoader::SnapTo(const Ref<Node>& target) {
  const double y = Scroller->GetNode()->ToLocal(target->WorldPosition()).y;
  Scroller->ScrollBy({0, -y - 200});
}

void BingoLobbyBackgroundLoader::UserScrolled(Vec2 position) {
  // Only upward movement loads: 0.96 after 0.94 does, 0.96 after 0.98 does not.
  if (position.y > NearTheTop && position.y > LastFramePos) LoadNextBackground();
  RemainingTimeUntilShowArrows = ShowArrowsInitialWaitTime;
  ShowArrowsCount = ShowsInBurst;
  // Read afresh, since a new section leaves the map short of its top.
  LastFramePos = Scroller->NormalizedPosition().y;
}

// After 3 seconds without scrolling the arrows show three times, 2 seconds apart. The next burst
// starts 7 seconds after the third show: 2 until the count is found to be 0, then the pause of 5.
void BingoLobbyBackgroundLoader::Update() {
  if (!Shared().IsShowArrows) return;
  RemainingTimeUntilShowArrows -= FrameTime;
  if (RemainingTimeUntilShowArrows > 0) return;

  if (ShowArrowsCount > 0) {
    ShowArrows();
    RemainingTimeUntilShowArrows = ShowArrowsSecondaryWaitTime;
    --ShowArrowsCount;
  } else {
    RemainingTimeUntilShowArrows = ShowArrowsPause;
    ShowArrowsCount = ShowsInBurst;
  }
}

// Switching them off first starts their animation afresh.
void BingoLobbyBackgroundLoader::ShowArrows() const {
  ScrollDownArrows->SetActive(false);
  ScrollUpArrows->SetActive(false);
  // At the bottom only the up arrows show, at the top only the down arrows.
  ScrollDownArrows->SetActive(LastFramePos > 0);
  ScrollUpArrows->SetActive(LastFramePos < 1);
}

void BingoLobbyBackgroundLoader::LevelWasLoaded(const std::string& /*scene*/) {
  for (const BannerModel& section : Backgrounds) Unload(bundleNamePrefix + section.AssetBundleName, "");
}

}  // namespace bingo
