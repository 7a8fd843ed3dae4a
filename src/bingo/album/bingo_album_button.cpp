/*
 * Init derives the counts and the completed state from the room's config and the stored cards, and
 * Start calls it when content gives a room number. Cards won later arrive through
 * IncAlbumExistingCardsCount and wait in NewCards until OpenAlbum passes them to the popup marked
 * as new. Nothing here writes the stored album.
 */
#include "bingo/album/bingo_album_button.h"

#include "bingo/album/bingo_album.h"
#include "bingo/album/room_album.h"
#include "core/assets/assets_manager.h"
#include "core/config/json_loader.h"

namespace bingo {

REGISTER_COMPONENT(BingoAlbumButton);

void BingoAlbumButton::Declare(Declaration& declare) {
  declare.Field("RoomNumber", RoomNumber);
  declare.Field("AlbumInProgress", AlbumInProgress);
  declare.Field("AlbumCompleted", AlbumCompleted);
  declare.Field("AlbumCompletedAnimation", AlbumCompletedAnimation);
  declare.Field("AlbumCardsText", AlbumCardsText);
  declare.Field("Container", Container);
  declare.Field("NewCardIndicator", NewCardIndicator);
  declare.Operation("OpenAlbum", this, &BingoAlbumButton::OpenAlbum);
}

void BingoAlbumButton::Start() {
  // Init may already have run before Start; a total above 0 shows it, and a second run would throw
  // away the counts made since.
  const bool isInitialised = AlbumTotalCardsCount > 0;
  if (isInitialised || RoomNumber <= 0) return;
  if (const auto room = JsonLoader::loadingEngine().FindRoom(RoomNumber)) Init(*room);
}

void BingoAlbumButton::Init(const RoomConfig& config) {
  RoomNumber = config.Room;
  ExistingCards = RoomAlbum::OwnedCards(config);
  AlbumExistingCardsCount = static_cast<int>(ExistingCards.size());
  AlbumTotalCardsCount = config.AlbumSize;
  AlbumPrize = config.AlbumPrize;
  // OwnedCards drops repeats and ids outside the album, so equality is enough to tell a full one.
  IsCompleted = AlbumExistingCardsCount == AlbumTotalCardsCount;
  IsNeedToShowCompletedAnimation = false;

  AlbumCompleted->SetActive(IsCompleted);
  AlbumInProgress->SetActive(!IsCompleted);
  AlbumCardsText->SetText(IsCompleted ? "COMPLETED" : CountText());
}

void BingoAlbumButton::IncAlbumExistingCardsCount(int newCard) {
  NewCards.push_back(newCard);
  // With 11 of 12, a card makes 12 and raises the animation flag; one more stays at 12, and
  // IsCompleted keeps the flag from being raised again.
  AlbumExistingCardsCount = std::min(AlbumExistingCardsCount + 1, AlbumTotalCardsCount);
  if (AlbumExistingCardsCount == AlbumTotalCardsCount && !IsCompleted) {
    IsCompleted = true;
    IsNeedToShowCompletedAnimation = true;
  }
  NewCardIndicator->SetActive(true);
  AlbumCardsText->SetText(CountText());
}

void BingoAlbumButton::OpenAlbum() {
  std::vector<AlbumCardRecord> cards;
  for (const int id : ExistingCards) cards.push_back({.Id = id});
  // Emptying NewCards here means that a second opening lists the same cards without the new mark.
  for (const int id : std::exchange(NewCards, {})) {
    cards.push_back({.Id = id, .IsNew = true});
    ExistingCards.push_back(id);
  }
  if (NewCardIndicator) NewCardIndicator->SetActive(false);

  const Template album = AssetsManager::GetAssetBundle(AssetsNames::albumbase).LoadTemplate("Prefab");
  album.Create(Container)->Get<BingoAlbum>()->Init(cards, RoomNumber);
}

void BingoAlbumButton::ShowCompletedAnimation() {
  Resources().LoadTemplate("Prefabs/CoinsAnimation").Create(GetNode())->SetPosition({});
  AlbumCompletedAnimation->SetActive(true);
  NewCardIndicator->SetActive(false);
  AlbumInProgress->SetActive(false);
}

std::string BingoAlbumButton::CountText() const {
  return fmt::format("{}/{}", AlbumExistingCardsCount, AlbumTotalCardsCount);
}

}  // namespace bingo
