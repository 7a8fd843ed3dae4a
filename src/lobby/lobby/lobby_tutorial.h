// The card lobby's first visit: collect the hourly bonus, open the daily gift, then pick the tutorial room.
#pragma once

#include "lobby/prelude.h"

namespace lobby {

// The root of "Prefabs/LobbyTutorial". Each step lifts the lobby's control above `Overlay` until it is used.
class LobbyTutorial : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  Routine ShowStep1();
  void ShowDailyBonus();
  void OpenedDailyBonusPopup();
  void CloseDailyBonusPopup();
  void Skip();

  Ref<Image> Overlay;
  Ref<Node> Step1;
  Ref<Node> Step2;
  // Holds the pointer "PickCard", which goes over to the copy of the tile.
  Ref<Node> Step3;
  Ref<Node> SkipButton;

 private:
  struct Lifted {
    Ref<Node> control;
    Ref<Node> originalParent;
  };

  Routine LiftDailyButton();
  Routine MarkCollectButton();
  Routine ShowPickTutorial();
  void Lift(Lifted& lifted, std::string_view name);
  static void PutBack(Lifted& lifted);
  void DarkenLobby(bool isDark);

  Lifted HourlyContainer;
  Lifted DailyContainer;
  Ref<Node> TutorialContainer;
};

// Whether a bonus whose due time is stored under `key` can be collected now. A time that is missing or
// unreadable counts as a bonus that is not ready.
bool IsBonusReady(const std::string& key, DateTime now);

}  // namespace lobby
