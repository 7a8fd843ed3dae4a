// Serves the built-in avatars, numbered from 1 for men and for women.
#pragma once

#include <vector>

#include "core/assets/assets_manager.h"

namespace core {

struct PlayerAvatar {
  bool isMale = true;
  int index = 1;

  bool operator==(const PlayerAvatar&) const = default;
};

// Sits on a scene's "Canvas". A sprite that is missing comes back empty.
class PlayerAvatars : public Component {
 public:
  void LoadAllBundles();

  // These know only what LoadAllBundles has opened.
  int ManAvatarsCount() const { return men_.Count(); }
  int WomanAvatarsCount() const { return women_.Count(); }
  std::vector<PlayerAvatar> GetAllAvailableAvatars() const;
  Sprite LoadAsset(PlayerAvatar avatar) const { return LoadAsset(avatar.index, avatar.isMale); }
  Sprite LoadAsset(int index, bool isMale) const;

  // Opens what it needs, and falls back on one of the first five while the full bundle is missing.
  static Sprite LoadSpecificAsset(int index, bool isMale);

 private:
  // The first few avatars, and the rest, whose numbers go on from there.
  struct Collection {
    int Count() const { return initialCount + fullCount; }

    int initialCount = 0;
    int fullCount = 0;
  };

  Collection men_;
  Collection women_;
};

}  // namespace core
