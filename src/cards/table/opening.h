// The popup that covers either table while the match is being made: a spinning picture and a clock.
#pragma once

#include <cstdint>
#include <vector>

#include "cards/prelude.h"
#include "core/events/game_events.h"

namespace cards {

// Raises `FinishedHidingOpennigPopup` when it has gone, except in a tutorial game.
class Opening : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  void Show(int roomNumber, int round, int rounds);
  // Comes to rest on the opponent's picture and slides away.
  void Hide(uint64_t picIndex, ImageType imageType, bool isMale);

  Ref<Node> QuitButton;
  Ref<Image> PlayerImage1;
  Ref<Image> PlayerImage2;
  Ref<Node> PlayerImageTransform;
  Ref<Animator> SpinAnimator;
  Ref<Text> Time;

 private:
  void FillPools();
  Sprite RandomPicture() const;
  Sprite OpponentPicture();
  Sprite ChosenAvatar();
  void FollowSpin();
  void Swap();
  void ShowClock();
  Routine SlideOut();
  void DestroyMe();

  std::vector<Sprite> BotsSprites;
  std::vector<Sprite> FbUsersSprites;
  std::vector<Sprite> ManAvatarsSprites;
  std::vector<Sprite> WomanAvatarsSprites;
  bool IsShowing = false;
  bool isFirstSide = true;
  double shownAt = 0;
  bool MatchFound = false;
  uint64_t ChosenPic = 0;
  ImageType ChosenImageType = ImageType::None;
  bool IsMale = false;
  bool IsBotBundleReady = false;
  bool IsSentErrorMessage = false;
};

}  // namespace cards
