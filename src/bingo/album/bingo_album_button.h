// The button that tells how full a room's album is, and opens it.
#pragma once

#include "bingo/prelude.h"
#include "core/config/room_config.h"

namespace bingo {

class BingoAlbumButton : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void Init(const RoomConfig& config);
  void IncAlbumExistingCardsCount(int newCard);
  void OpenAlbum();
  void ShowCompletedAnimation();

  // Above 0 in content, the button initialises itself for that room.
  int RoomNumber = 0;
  Ref<Node> AlbumInProgress;
  Ref<Node> AlbumCompleted;
  Ref<Node> AlbumCompletedAnimation;
  Ref<Text> AlbumCardsText;
  // The parent of the album's popup.
  Ref<Node> Container;
  Ref<Node> NewCardIndicator;

  // A card of this game completed the album.
  bool IsNeedToShowCompletedAnimation = false;
  int AlbumPrize = 0;

 private:
  std::string CountText() const;

  int AlbumTotalCardsCount = 0;
  int AlbumExistingCardsCount = 0;
  bool IsCompleted = false;
  std::vector<int> ExistingCards;
  // Counted since the album was last opened.
  std::vector<int> NewCards;
};

}  // namespace bingo
