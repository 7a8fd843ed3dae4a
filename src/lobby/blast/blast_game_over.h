// How a visit to the Blast board ends: the prize popup, and the panel with the ways out.
#pragma once

#include "lobby/prelude.h"

namespace core {
class BackToLobby;
}
namespace cards {
class GameActions;
}

namespace lobby {

class BlastGameOverPopup : public Component {
 public:
  void Declare(Declaration& declare) override;
  // Fills the popup for `PrizeAmount`, then brings in the panel.
  void Init();

  int PrizeAmount = 0;
  // The prize was the board's jackpot.
  bool IsAlien = false;
  bool IsLastBoard = false;

 private:
  Ref<Text> TitleText;
  Ref<Text> PrizeText;
  Ref<Text> SubtitleText;
  Ref<Text> SecondSubtitleText;
  Ref<Node> BackgroundChip;
  Ref<Node> BackgroundAlien;
  Ref<core::BackToLobby> BackToLobbyScript;
  Ref<cards::GameActions> GameActionsScript;
};

class BlastGameOverPanel : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;

  void Show();
  void BackToLobby(Ref<Button> btn);
  void PlayAgain(Ref<Button> btn);
  // Asks for a Blast offer.
  void OpenPersonalOffer();

 private:
  void ShowInsufficientBalance();
  void GetChips();

  Ref<core::BackToLobby> BackToLobbyScript;
  Ref<cards::GameActions> GameActionsScript;
  Ref<Node> PersonalOfferButton;
  Ref<Node> Frame;
  Ref<Node> ArrivedFromGamePanel;
  Ref<Node> ArrivedFromLobbyPanel;
  Ref<Node> InsufficientBalancePopup;
  bool IsClickedToContinue = false;
};

}  // namespace lobby
