/*
 * Creates album cards from a shared prefab and fills them with a record, a picture and stars.
 */
#include "bingo/album/album_card.h"

#include "core/assets/assets_manager.h"

namespace bingo {

REGISTER_COMPONENT(AlbumCard);

Ref<AlbumCard> AlbumCard::Create(const AlbumCardRecord& card, const RoomConfig& room,
                                 const Ref<Node>& parent) {
  const Bundle pictures = AssetsManager::GetAssetBundle(fmt::format("room{}_albumcard", room.Room));
  const Template existingCard = AssetsManager::GetAssetBundle(AssetsNames::cardbase).LoadTemplate("Prefab");

  const Ref<AlbumCard> created = existingCard.Create(parent)->Get<AlbumCard>();
  // Without the room's bundle the sprite is empty, and Init then leaves the prefab's picture in
  // place.
  const Sprite icon = pictures ? pictures.LoadSprite(std::to_string(card.Id)) : Sprite();
  // The card's id is also its index in the star list; an id outside it throws.
  created->Init(card, icon, room.AlbumCardsStars.at(card.Id));
  return created;
}

void AlbumCard::Declare(Declaration& declare) {
  declare.Field("Icon", Icon);
  declare.Field("Stars", Stars);
  declare.Field("NewBanner", NewBanner);
}

void AlbumCard::Init(const AlbumCardRecord& card, Sprite icon, int stars) {
  // Copies only the record part, and must precede the use of IsNew below.
  static_cast<AlbumCardRecord&>(*this) = card;
  if (icon) {
    Icon->SetSprite(std::move(icon));
    Icon->SetNativeSize();
  }
  if (const Ref<Node> row = Stars->Child(std::to_string(stars))) row->SetActive(true);
  NewBanner->SetActive(IsNew);
}

}  // namespace bingo
