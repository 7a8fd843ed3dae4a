// The story that the companion dog tells on a player's first visits to the Bingo lobby: seven pages in a
// speech bubble, the last two pointing at the free bonuses and at the first destination.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bingo/prelude.h"

namespace bingo {

class BingoLobbyTutorial : public Component {
 public:
  static constexpr int LastStep = 6;
  static constexpr int BonusesStep = 5;

  // The pages, line by line.
  static std::vector<std::string> Pages();

  void Declare(Declaration& declare) override;
  void Start() override;

  void Next();
  void Skip();
  void OpenDailyBonusPopup();

  Ref<Node> MockBackground;
  Ref<Text> BubbleText;
  Ref<Node> FocusedOverlay;
  Ref<Node> Step5;
  Ref<Node> Step6;
  Ref<Node> ParisIcon;
  int Step = 0;
  std::vector<std::string> Texts;
  Ref<Node> Bonuses;
  int BonusesIndex = 0;

 private:
  // In front of the story the tray's parts give up their own layers, so that they all show above it.
  void LiftBonuses();
  void PutBonusesBack();
  // The story is drawn above the lobby's popups; the daily popup that page 5 offers must lie above it.
  void StepBehindPopup();
  void StepForward();
  void FadeStory(double opacity);

  std::vector<std::pair<Ref<Node>, std::string>> bonusesLayers_;
};

}  // namespace bingo
