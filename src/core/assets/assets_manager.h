// Opens bundles by name, from the game's package or the download folder, and keeps them open until unloaded.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/prelude.h"

namespace core {

// Names match without regard to case. A bundle that cannot be opened is logged and comes back empty, and a
// downloaded one is dropped.
class AssetsManager {
 public:
  // A value's name is the bundle's file name.
  // clang-format off
  enum class AssetsNames {
    none, bonuscollection, botsimages, bots, bots1, bots2, bots3, bots4, expbar, flashingcoin,
    handanimation_flush, handanimation_highcard, handanimation_pair, handanimation_royalflush,
    handanimation_straight, handanimation_straightflush, handanimation_threeofakind, handanimation_tie,
    handanimation_won, hourlyparticles, manavatar, manavatarinitial, womanavatar, womanavatarinitial, medals,
    infopopup, lobby, room1, room2, room3, room4, room5, room6, room7, room8, room9, room10, room11,
    slothighlightanimation, wincoinsanimation, scratcharea, scratchcard, fbusers, fbusers1, fbusers2,
    fbusers3, fbusers4, fbusers5, fbusers6, fbusers7, fbusers8, fbusers9, rateus, friends, invitebonus,
    wheeloffortune, adminbonus, roomdownloaderpopup, backgroundmusic, blast, cardbase, albumbase,
    nextroomunlocked
  };
  // clang-format on

  static constexpr std::string_view MarketingPrefix = "marketing/";

  static std::string_view NameOf(AssetsNames name);
  // In the order of the values, for declaring a field of that type.
  static const std::vector<std::string_view>& AllNames();
  // The bundles that ship with the game; a download of the same name never replaces one.
  static std::span<const std::string_view> EmbededBundles();
  static bool IsEmbedded(std::string_view name);
  static FilePath AssetsFolderPath();

  static Bundle GetAssetBundle(AssetsNames name);
  static Bundle GetAssetBundle(std::string_view name);
  static Bundle GetRoomBundle(int roomNumber);
  static Bundle GetSpecificAssetBundle(std::string_view name);
  static Bundle GetSpecificMarketingAssetBundle(std::string_view name);

  // Assets are freed with their last user, so whatever is still on screen survives even `unloadAll`.
  static void Unload(std::string_view name, bool unloadAll);
  static void Unload(AssetsNames name, bool unloadAll);
  static void UnloadMarketingBundle(std::string_view name, bool unloadAll);
  static void UnloadRoomBundle(int room);

  static bool IsBundleReady(std::string_view name);
  static bool IsBundleReady(AssetsNames name);
  static bool IsRoomBundleReady(int roomNumber);
  static bool IsMarketingBundleReady(std::string_view name);
  // Forgets the bundle's version, so that the next start downloads it again.
  static void HandleMissingBundle(std::string_view name);
  // For a downloaded bundle that proved damaged: closes it, deletes its file and forgets its version, so that
  // it is downloaded again. A shipped bundle is only closed.
  static void DropDamaged(std::string_view name);

  // The run's one instance.
  static AssetsManager& AssetsManagerScript() { return RunState<AssetsManager>(); }

  // The open bundles by their lower-case names.
  std::map<std::string, Bundle> BundlesDic;
};

using AssetsNames = AssetsManager::AssetsNames;

}  // namespace core
