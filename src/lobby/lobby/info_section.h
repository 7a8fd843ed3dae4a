// The top bar of both lobbies: balance, level, progress and, for Bingo, boosts.
#pragma once

#include "core/session/lobby_services.h"
#include "lobby/prelude.h"

namespace lobby {

class InfoSection : public Component {
 public:
  // The one on the node "TopBar"; empty outside the lobbies.
  static Ref<InfoSection> Current() { return Find<InfoSection>("TopBar"); }

  void Declare(Declaration& declare) override;
  void Start() override;

  // Shows the player's balance at once.
  void UpdateBalance();
  // Shows another one, such as that before a bonus, for the count-up to start from.
  void SetBalance(double newBalance);
  // Counts the shown balance up to the player's: how every reward in the lobby ends.
  void GraduallyUpdateBalance();
  void GraduallyUpdateBalanceAfterDelay(double delay);

  Ref<Text> TB_Score;
  Ref<Text> TB_Lvl;
  Ref<Text> TB_Boosts;
  Ref<Text> TB_LevelProgressBar;
  Ref<Image> LevelProgressBar;
  Ref<Node> GetCoinsGlare;
  bool IsBingoLobby = false;

 private:
  void XPChangedAction();
  void SetInfoTexts();
  void BIngoBoostsCountChanged();
  Routine CountUp();
  void SweepGlare();

  // The one that is shown.
  double Balance = 0;
  Running countUp_;
};

// The top bar as the layers below reach it.
class LobbyTopBar : public TopBarService {
 public:
  void GraduallyUpdateBalance() override;
};

}  // namespace lobby
