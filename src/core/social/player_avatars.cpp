/*
 * Finds avatar sprites in two bundles for each sex, an initial one and a full one. LoadAllBundles
 * counts what is ready, and GetAllAvailableAvatars and the member LoadAsset rely on those counts,
 * so it has to run before them and again when another bundle becomes ready. LoadSpecificAsset
 * needs no counts and looks into the bundles directly.
 */
#include "core/social/player_avatars.h"

#include "core/log/error_manager.h"

namespace core {
namespace {

constexpr int FallbackAvatars = 5;

struct AvatarBundles {
  std::string_view stem;
  AssetsNames initial;
  AssetsNames full;
};

constexpr AvatarBundles BundlesOf(bool isMale) {
  return isMale ? AvatarBundles{"ManAvatar", AssetsNames::manavatarinitial, AssetsNames::manavatar}
                : AvatarBundles{"WomanAvatar", AssetsNames::womanavatarinitial, AssetsNames::womanavatar};
}

// Never kept, since a table unloads these bundles when its opening popup goes.
Bundle OpenIfReady(AssetsNames name) {
  return AssetsManager::IsBundleReady(name) ? AssetsManager::GetAssetBundle(name) : Bundle();
}

int CountAvatars(AssetsNames name, std::string_view reportedAs) {
  // A bundle that is not ready yet simply counts as 0; only one that is ready and still cannot be
  // had is reported.
  if (!AssetsManager::IsBundleReady(name)) return 0;
  if (const Bundle bundle = AssetsManager::GetAssetBundle(name))
    return static_cast<int>(bundle.AssetNames().size());
  ErrorManager::ClientError(fmt::format("{} == null", reportedAs));
  return 0;
}

Sprite LoadAvatar(const Bundle& bundle, int index, bool isMale) {
  // Index 3 for a man asks for "ManAvatar (3)", so the number is part of the sprite's name and not
  // a position in the bundle.
  return bundle ? bundle.LoadSprite(fmt::format("{} ({})", BundlesOf(isMale).stem, index)) : Sprite();
}

}  // namespace

REGISTER_COMPONENT(PlayerAvatars);

void PlayerAvatars::LoadAllBundles() {
  men_ = {CountAvatars(AssetsNames::manavatarinitial, "ManAvatarInitial"),
          CountAvatars(AssetsNames::manavatar, "ManAvatar")};
  women_ = {CountAvatars(AssetsNames::womanavatarinitial, "WomanAvatarInitial"),
            CountAvatars(AssetsNames::womanavatar, "WomanAvatar")};
}

std::vector<PlayerAvatar> PlayerAvatars::GetAllAvailableAvatars() const {
  std::vector<PlayerAvatar> avatars;
  for (int index = 1; index <= ManAvatarsCount(); ++index) avatars.push_back({true, index});
  for (int index = 1; index <= WomanAvatarsCount(); ++index) avatars.push_back({false, index});
  return avatars;
}

Sprite PlayerAvatars::LoadAsset(int index, bool isMale) const {
  const Collection& collection = isMale ? men_ : women_;
  // Before LoadAllBundles the count is 0, so every index from 1 up ends here.
  if (index > collection.Count()) return {};
  const AvatarBundles bundles = BundlesOf(isMale);
  // With 5 initial and 20 full avatars, 1 to 5 come from the initial bundle and 6 to 25 from the
  // full one, under their own number and not one restarted at 1.
  return LoadAvatar(OpenIfReady(index <= collection.initialCount ? bundles.initial : bundles.full), index,
                    isMale);
}

Sprite PlayerAvatars::LoadSpecificAsset(int index, bool isMale) {
  const AvatarBundles bundles = BundlesOf(isMale);
  const Bundle initial = OpenIfReady(bundles.initial);
  // Keeps the remainder below from going negative.
  if (index < 1) return {};
  if (const Sprite sprite = LoadAvatar(initial, index, isMale)) return sprite;
  if (const Bundle full = OpenIfReady(bundles.full)) return LoadAvatar(full, index, isMale);
  // Wraps the number into 1 to 5: 5 stays 5, 6 becomes 1 and 7 becomes 2. An open full bundle that
  // lacks the number gives an empty sprite instead.
  return LoadAvatar(initial, (index - 1) % FallbackAvatars + 1, isMale);
}

}  // namespace core
