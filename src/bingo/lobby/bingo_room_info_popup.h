// The popup that tells a destination's cost and prizes, explains its lock, and starts a game there.
#pragma once

#include "bingo/prelude.h"
#include "core/config/room_config.h"

namespace bingo {

class BingoAlbumButton;

class BingoRoomInfoPopup : public Component {
 public:
  void Declare(Declaration& declare) override;

  void ShowPopup(std::shared_ptr<const BingoRoomConfig> config, bool isLocked);
  void PlayGame();
  void Close();
  void OpenAlbum();

  // Has the triggers "Show" and "Out".
  Ref<Animator> PopupAnimator;
  // The cost, or why the room cannot be played.
  Ref<Text> BuyInText;
  Ref<Text> BingoPrizeText;
  Ref<Text> AlbumPrizeText;
  Ref<BingoAlbumButton> BingoAlbum;
  // May be unset.
  Ref<Image> Background;
  // Covers the play button.
  Ref<Node> LockedPlayButton;
  Ref<Node> UnderMaintenance;
  Ref<Node> Lock;
  // Hidden while the popup shows.
  Ref<Node> SortContainer;

 private:
  void ShowRoomPicture() const;
  void ShowGate(bool isLocked) const;

  std::shared_ptr<const BingoRoomConfig> Config;
};

}  // namespace bingo
