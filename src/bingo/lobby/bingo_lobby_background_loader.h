// Grows the Bingo map section by section as the player scrolls up, and hints that it can be scrolled.
#pragma once

#include "bingo/prelude.h"
#include "core/assets/dynamic_assets_manager.h"

namespace platform {
class ScrollView;
}

namespace bingo {

// Sits on the scroll view's content, whose pivot is its bottom left corner.
class BingoLobbyBackgroundLoader : public DynamicAssetsManager {
 public:
  struct Statics {
    // Off while the story is told.
    bool IsShowArrows = true;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;

  // Stands on the top edge of the last section.
  Ref<Node> Clouds;
  Ref<ScrollView> Scroller;
  Ref<Node> ScrollUpArrows;
  Ref<Node> ScrollDownArrows;

 private:
  static constexpr double ShowArrowsInitialWaitTime = 3;
  static constexpr double ShowArrowsSecondaryWaitTime = 2;
  static constexpr double ShowArrowsPause = 5;
  static constexpr int ShowsInBurst = 3;

  void DownloadAll();
  void SnapToLastRoom();
  // False when that section is not on the device.
  bool LoadNextBackground();
  void StackOnTop(const Ref<Node>& section);
  void SnapTo(const Ref<Node>& target);
  void UserScrolled(Vec2 position);
  void ShowArrows() const;
  void LevelWasLoaded(const std::string& scene);

  // From 0 at the bottom to 1 at the top.
  double LastFramePos = 0;
  int NumOfBackgrounds = 2;
  // Those queued for download in this visit.
  std::vector<BannerModel> Backgrounds;
  double RemainingTimeUntilShowArrows = ShowArrowsInitialWaitTime;
  int ShowArrowsCount = ShowsInBurst;
};

}  // namespace bingo
