// One collection card of a room's album.
#pragma once

#include "bingo/prelude.h"
#include "core/config/room_config.h"

namespace bingo {

// Two cards are equal when their ids are.
struct AlbumCardRecord {
  bool operator==(const AlbumCardRecord& other) const { return Id == other.Id; }

  int Id = 0;
  // The chips that came with it from a chest.
  double Reward = 0;
  bool IsNew = false;
};

class AlbumCard : public Component, public AlbumCardRecord {
 public:
  // The card with its room's picture and stars, at the origin of `parent`.
  static Ref<AlbumCard> Create(const AlbumCardRecord& card, const RoomConfig& room, const Ref<Node>& parent);

  void Declare(Declaration& declare) override;
  void Init(const AlbumCardRecord& card, Sprite icon, int stars);

  Ref<Image> Icon;
  // Holds a child for each star count, named by it.
  Ref<Node> Stars;
  Ref<Node> NewBanner;
};

}  // namespace bingo
