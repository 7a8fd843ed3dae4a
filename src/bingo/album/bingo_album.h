// The popup that shows a room's album: its owned cards, its gaps and its prize.
#pragma once

#include "bingo/album/album_card.h"

namespace bingo {

class BingoAlbum : public Component {
 public:
  void Declare(Declaration& declare) override;

  void Init(const std::vector<AlbumCardRecord>& cards, int roomNumber);
  void Close();

  Ref<Node> TitleSection;
  Ref<Node> CompletedSection;
  Ref<Text> Prize;
  Ref<Node> PrizeChip;
  Template EmptyCard;
  // Holds a set of slots for each album size, named by it.
  Ref<Node> EmptyCardsSlots;
  Ref<Image> RoomLogo;
  Ref<Image> CardLogo;

 private:
  void ShowLogos(int roomNumber) const;
  void FillSlots(const std::vector<AlbumCardRecord>& cards, const RoomConfig& room) const;
  void ShowPrize(const RoomConfig& room) const;
};

}  // namespace bingo
