// Steps through the three hands of a round end: the VS animation over each, then its marks.
#pragma once

#include <string>
#include <string_view>

#include "cards/prelude.h"

namespace cards {

class Card;

// The bundle of that kind for the present scene: "game_vsanimation". The tutorial borrows the card table's.
std::string TableBundleName(std::string_view suffix);

class RoundEndManagerHelper : public Component {
 public:
  static constexpr int Hands = 3;

  void Declare(Declaration& declare) override;

  // Turns one of the opponent's cards face up in its hand.
  static void ShowCard(const Ref<Card>& crd);
  // Starts the comparison of hand `HandIndex`.
  void ShowVsAnimation();
  // A "Won" or "Tie" mark named `result` + `name`. `handBackground` may be empty.
  Ref<Node> HandResultAnimation(std::string_view result, const Ref<Node>& location,
                                const Ref<Node>& handBackground, std::string_view name);

  // Still pictures in place of the animated marks.
  Sprite WinImage;
  Sprite TieImage;
  // From 1; past the last hand once its result is shown.
  int HandIndex = 1;
  bool IsSkipAnimation = false;

 private:
  void CreateVsAnimation();
  void PlayVsAnimation();
  static void ShowWinnerHand();
  // Once for every mark, so twice for a tied hand.
  void HandAnimationFinished();
  Routine WaitAndShowVsAnimation(double wait);

  Ref<Animator> VsAnimation;
  bool IsTriggered = false;
};

}  // namespace cards
