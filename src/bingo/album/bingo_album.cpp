/*
 * Fills the album popup of one room: logos, a slot for each card, and either the prize or the
 * completed title. Init drives it all from the owned cards and the room's configuration, and the
 * prefab's nodes are found by names made from the album's size, card ids and star counts.
 */
#include "bingo/album/bingo_album.h"

#include <algorithm>

#include "core/assets/assets_manager.h"
#include "core/config/json_loader.h"
#include "core/log/my_logger.h"
#include "core/session/room_keys.h"

namespace bingo {

REGISTER_COMPONENT(BingoAlbum);

namespace {

// The chip is laid out beside a prize of eight characters, and follows a shorter one inwards.
constexpr int PrizeCharacters = 8;
constexpr double ChipShiftPerCharacter = 20;

// A prize stored in the preferences goes before the configured one, and the two are formatted
// differently.
std::string PrizeText(const RoomConfig& room) {
  const auto stored = TryParseDouble(Preferences::GetString(RoomKeys::AlbumPrizeKey(room.Room)));
  return stored ? MyLogger::FormatNumBuyIn(*stored) : MyLogger::FormatNumBalance(room.AlbumPrize);
}

}  // namespace

void BingoAlbum::Declare(Declaration& declare) {
  declare.Field("TitleSection", TitleSection);
  declare.Field("CompletedSection", CompletedSection);
  declare.Field("Prize", Prize);
  declare.Field("PrizeChip", PrizeChip);
  declare.Field("EmptyCard", EmptyCard);
  declare.Field("EmptyCardsSlots", EmptyCardsSlots);
  declare.Field("RoomLogo", RoomLogo);
  declare.Field("CardLogo", CardLogo);
  declare.Operation("Close", this, &BingoAlbum::Close);
}

void BingoAlbum::Init(const std::vector<AlbumCardRecord>& cards, int roomNumber) {
  const auto room = JsonLoader::loadingEngine().FindRoom(roomNumber);
  if (!room) throw std::invalid_argument(fmt::format("No album for room {}", roomNumber));

  ShowLogos(roomNumber);
  FillSlots(cards, *room);

  // Compares counts only, so `cards` must hold each card once.
  const bool isCompleted = std::ssize(cards) == room->AlbumSize;
  TitleSection->SetActive(!isCompleted);
  CompletedSection->SetActive(isCompleted);
  if (!isCompleted) ShowPrize(*room);
}

// The popup's closing animation destroys it.
void BingoAlbum::Close() { Get<Animator>()->SetTrigger("Out"); }

void BingoAlbum::ShowLogos(int roomNumber) const {
  const Bundle logos = AssetsManager::GetAssetBundle(fmt::format("room{}_album", roomNumber));
  // Without the bundle the images stay as the prefab has them.
  if (!logos) return;
  for (const auto& [image, name] : {std::pair(RoomLogo, "RoomLogo"), std::pair(CardLogo, "CardLogo")}) {
    image->SetSprite(logos.LoadSprite(name));
    image->SetNativeSize();
    image->SetEnabled(true);
  }
}

void BingoAlbum::FillSlots(const std::vector<AlbumCardRecord>& cards, const RoomConfig& room) const {
  // The prefab has one layout per album size, named by it, with slots named from 0 to one less
  // than the size.
  const Ref<Node> slots = EmptyCardsSlots->Child(std::to_string(room.AlbumSize));
  for (int id = 0; id < room.AlbumSize; ++id) {
    const Ref<Node> slot = slots->Child(std::to_string(id));
    if (const auto card = std::ranges::find(cards, id, &AlbumCardRecord::Id); card != cards.end()) {
      AlbumCard::Create(*card, room, slot);
    } else {
      const std::string stars = fmt::format("EmptyStars/{}", room.AlbumCardsStars.at(id));
      if (const Ref<Node> row = EmptyCard.Create(slot)->Child(stars)) row->SetActive(true);
    }
  }
}

void BingoAlbum::ShowPrize(const RoomConfig& room) const {
  const std::string prize = PrizeText(room);
  Prize->SetText(prize);
  // A prize of 5 characters moves the chip by (8 - 5) * 20 = 60, one of 10 by -40. The cast to int
  // keeps the difference signed.
  const double shift = (PrizeCharacters - static_cast<int>(prize.size())) * ChipShiftPerCharacter;
  // The shift adds to the current position, so this relies on running once for each popup.
  PrizeChip->SetPosition(PrizeChip->Position() + Vec2{shift, 0});
}

}  // namespace bingo
