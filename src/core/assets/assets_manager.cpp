/*
 * Turns bundle names into open bundles, from the files shipped with the program or from the
 * download folder, and keeps the open ones in BundlesDic under lower-case names. The overloads for
 * enum values, rooms and marketing names build a string and pass it on to the same few methods.
 * Readiness is judged by file size alone, so damage shows only on opening. An empty or damaged
 * download is deleted and its entry struck from the local bundle list, which lets the downloader
 * fetch it anew.
 */
#include "core/assets/assets_manager.h"

#include <algorithm>

#include "core/assets/bundle_list.h"
#include "core/assets/saved_files.h"
#include "core/log/error_manager.h"

namespace core {
namespace {

// clang-format off
constexpr std::string_view Names[] = {
    "none", "bonuscollection", "botsimages", "bots", "bots1", "bots2", "bots3", "bots4", "expbar",
    "flashingcoin", "handanimation_flush", "handanimation_highcard", "handanimation_pair",
    "handanimation_royalflush", "handanimation_straight", "handanimation_straightflush",
    "handanimation_threeofakind", "handanimation_tie", "handanimation_won", "hourlyparticles", "manavatar",
    "manavatarinitial", "womanavatar", "womanavatarinitial", "medals", "infopopup", "lobby", "room1", "room2",
    "room3", "room4", "room5", "room6", "room7", "room8", "room9", "room10", "room11",
    "slothighlightanimation", "wincoinsanimation", "scratcharea", "scratchcard", "fbusers", "fbusers1",
    "fbusers2", "fbusers3", "fbusers4", "fbusers5", "fbusers6", "fbusers7", "fbusers8", "fbusers9", "rateus",
    "friends", "invitebonus", "wheeloffortune", "adminbonus", "roomdownloaderpopup", "backgroundmusic",
    "blast", "cardbase", "albumbase", "nextroomunlocked"};

// Entries must be lower case, because IsEmbedded lowers only the name it is asked about. The table
// is independent of Names: "room1" is in both, "room2" only in Names and "room1000" only here.
constexpr std::string_view Shipped[] = {
    "adminbonus", "albumbase", "backgroundmusic", "cardbase", "expbar", "flashingcoin", "friends",
    "game_bankhide", "game_historyhide", "game_vsanimation", "handanimation_flush", "handanimation_highcard",
    "handanimation_pair", "handanimation_royalflush", "handanimation_straight", "handanimation_straightflush",
    "handanimation_threeofakind", "handanimation_tie", "handanimation_won",
    "handanimations/handanimation_flush", "handanimations/handanimation_highcard",
    "handanimations/handanimation_pair", "handanimations/handanimation_royalflush",
    "handanimations/handanimation_straight", "handanimations/handanimation_straightflush",
    "handanimations/handanimation_threeofakind", "handanimations/handanimation_tie",
    "handanimations/handanimation_won", "infopopup", "invitebonus", "lobby", "manavatar", "manavatarinitial",
    "marketing/lobbybanners_lobby4", "marketing/lobbybanners_lobby12", "medals", "nextroomunlocked", "rateus",
    "room1", "room1000_album", "room1000_albumcard", "room1000_backgroundmusic", "room1000",
    "roomdownloaderpopup", "scratcharea", "scratchcard", "slothighlightanimation", "wheeloffortune",
    "womanavatar", "womanavatarinitial"};
// clang-format on

static_assert(std::size(Names) == static_cast<size_t>(AssetsNames::nextroomunlocked) + 1);

std::string RoomBundleName(int room) { return fmt::format("room{}", room); }

std::string MarketingBundleName(std::string_view name) {
  return fmt::format("{}{}", AssetsManager::MarketingPrefix, name);
}

// Shipped bundles win: for "lobby" the shipped path is returned whatever the download folder
// holds. Other names give a path only if CheckedPath accepts them and the file exists.
std::optional<FilePath> FileOf(const std::string& name) {
  if (AssetsManager::IsEmbedded(name)) return ShippedBundlePath(name);
  const auto file = CheckedPath(AssetsManager::AssetsFolderPath(), name);
  // This tests for presence, not size. A file of 0 bytes still gives a filled optional, so its
  // path is returned and opening it decides.
  if (!file || FileSize(*file)) return file;
  EngineLog::Exception(std::runtime_error("The file does not exist: " + file->string()));
  return std::nullopt;
}

}  // namespace

// The enum value is the index into Names, so both must keep the same order. The assertion above
// compares only the count with the last enumerator; two swapped names would still compile and give
// the wrong bundle.
std::string_view AssetsManager::NameOf(AssetsNames name) { return AllNames().at(static_cast<size_t>(name)); }

const std::vector<std::string_view>& AssetsManager::AllNames() {
  static const std::vector<std::string_view> names(std::begin(Names), std::end(Names));
  return names;
}

std::span<const std::string_view> AssetsManager::EmbededBundles() { return Shipped; }

bool AssetsManager::IsEmbedded(std::string_view name) {
  return std::ranges::find(Shipped, ToLower(name)) != std::end(Shipped);
}

FilePath AssetsManager::AssetsFolderPath() { return DataFolder() / "AssetBundles"; }

Bundle AssetsManager::GetAssetBundle(AssetsNames name) { return GetSpecificAssetBundle(NameOf(name)); }

Bundle AssetsManager::GetAssetBundle(std::string_view name) { return GetSpecificAssetBundle(name); }

Bundle AssetsManager::GetRoomBundle(int roomNumber) { return GetAssetBundle(RoomBundleName(roomNumber)); }

// Returns an empty Bundle when there is no file or it does not open, so callers have to test the
// result. "Room1" and "room1" share one entry.
Bundle AssetsManager::GetSpecificAssetBundle(std::string_view name) {
  const std::string key = ToLower(name);
  auto& open = AssetsManagerScript().BundlesDic;
  // An entry that holds an empty bundle does not count as open and is tried again from the file.
  if (const auto known = open.find(key); known != open.end() && known->second) return known->second;

  const auto file = FileOf(key);
  if (!file) return {};
  const Bundle bundle = Bundle::Open(*file);
  if (!bundle) {
    ErrorManager::ClientError("AssetBundle.GetSpecificAssetBundle returned null", file->string());
    // Without this the broken file would go on counting as ready, since IsBundleReady looks only
    // at its size.
    DropDamaged(key);
    return {};
  }
  // Only a bundle that opened is stored, so a failure is not remembered and the next call starts
  // over.
  return open[key] = bundle;
}

Bundle AssetsManager::GetSpecificMarketingAssetBundle(std::string_view name) {
  return GetSpecificAssetBundle(MarketingBundleName(name));
}

void AssetsManager::Unload(std::string_view name, bool /*unloadAll*/) {
  auto& open = AssetsManagerScript().BundlesDic;
  try {
    // Extracting takes the entry out of the map before closing it, so even if Close throws, no
    // later request is handed this bundle. A name that is not open gives an empty node and nothing
    // happens.
    if (const auto entry = open.extract(ToLower(name))) entry.mapped().Close();
  } catch (const std::exception& error) {
    EventManager::TriggerEvent(
        eventNames::ErrUnknown,
        {"Exception in Unload", fmt::format("Error Message: {0}, bundleName: {1}, BundlesDic: {2}",
                                            error.what(), name, open.size())});
  }
}

void AssetsManager::Unload(AssetsNames name, bool unloadAll) { Unload(NameOf(name), unloadAll); }

void AssetsManager::UnloadMarketingBundle(std::string_view name, bool unloadAll) {
  Unload(MarketingBundleName(name), unloadAll);
}

void AssetsManager::UnloadRoomBundle(int room) { Unload(RoomBundleName(room), true); }

// Does not open the bundle: a damaged file that has any bytes still counts as ready, and the fault
// appears in GetSpecificAssetBundle.
bool AssetsManager::IsBundleReady(std::string_view name) {
  if (IsEmbedded(name)) return true;
  const std::string key = ToLower(name);
  const auto file = PathInside(AssetsFolderPath(), key);
  const auto size = file ? FileSize(*file) : std::nullopt;
  // A missing file leaves the optional empty, which is not equal to 0, so only a file that exists
  // with 0 bytes is cleared away.
  if (size == 0u) {
    // Callers poll, and should not rewrite the list each time.
    RemoveFile(*file);
    HandleMissingBundle(key);
  }
  // An empty optional compares less than any number, so a missing file gives false, as does one of
  // 0 bytes.
  return size > 0u;
}

bool AssetsManager::IsBundleReady(AssetsNames name) { return IsBundleReady(NameOf(name)); }

bool AssetsManager::IsRoomBundleReady(int roomNumber) { return IsBundleReady(RoomBundleName(roomNumber)); }

bool AssetsManager::IsMarketingBundleReady(std::string_view name) {
  return IsBundleReady(MarketingBundleName(name));
}

// Strikes the entry, so that the bundle no longer passes for up to date when the server's list is
// next compared. The name is looked up as given, and both callers here lower it first. The list is
// written back even if no entry matched.
void AssetsManager::HandleMissingBundle(std::string_view name) {
  Guard("HandleMissingBundle: Threw an exception", "Message: ", [&] {
    BundleList list = ReadLocalBundleList();
    if (const auto entry = FindBundle(list, name); entry != list.end()) list.erase(entry);
    ErrorManager::ClientLog("Saving new AssetBundleInfo.json", Json::Array(list).Dump());
    WriteLocalBundleList(list);
  });
}

void AssetsManager::DropDamaged(std::string_view name) {
  const std::string key = ToLower(name);
  // Closed before its file is removed, so that no open bundle remains in the map for a file that
  // is gone.
  Unload(key, false);
  // FileOf reads a shipped bundle from its own path whatever was downloaded, so deleting from the
  // folder would not mend it.
  if (IsEmbedded(key)) return;
  ErrorManager::ClientLog("Dropping a damaged bundle", key);
  if (const auto file = PathInside(AssetsFolderPath(), key)) RemoveFile(*file);
  // Room and marketing bundles keep their versions elsewhere, and are not in the list.
  BundleList list = LocalListOrNone();
  // HandleMissingBundle rewrites the list in any case, so it is called only when there is an entry
  // to strike.
  if (FindBundle(list, key) != list.end()) HandleMissingBundle(key);
}

}  // namespace core
