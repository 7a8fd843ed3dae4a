// The popup that describes a card room, lets the player choose a bet and starts the game.
#pragma once

#include <vector>

#include "cards/prelude.h"

namespace cards {

class RoomLogic;

// It lives as long as the lobby: closing moves it off the screen, and every opening fills it again.
class RoomPopup : public Component {
 public:
  void Declare(Declaration& declare) override;
  void OnCreate() override;

  void ShowPopup(const Ref<RoomLogic>& room);
  void NextBet();
  void PrevBet();
  void StartRound();
  void ClosePopup();
  void Share();
  void HowToPlay();

  // The panel that is scaled and moved, with the dimming "Overlay" as its child.
  Ref<Node> RoomInfoPopup;
  Ref<Image> Title;
  Ref<Text> RoundsText;
  Ref<Node> RandomPrize;
  Ref<Text> BuyIn;
  // Shown when there is more than one bet.
  Ref<Node> BetArrows;
  Ref<Text> MedalNo;
  Ref<Image> MedalImage;
  // By room number, from 1.
  std::vector<Sprite> MedalsImages;
  Ref<Text> MedalsCount;
  Ref<Node> MedalBarGroup;
  Ref<Text> MedalsMessage;
  Ref<Text> MedalStatus;
  Ref<Button> PlayButton;
  Ref<Image> MedalsBarLeft;
  Ref<Image> MedalsBarFill;
  Ref<Image> CheckboxOn;
  Ref<Image> CheckboxOff;
  Ref<Image> Checkmark;
  Ref<Node> CompletedRibbon;
  // By card value, from the Wildo's.
  std::vector<Ref<Node>> SpecialCards;

 private:
  void ShowTitle();
  void ShowTerms();
  void ShowMedals();
  void ShowMedalBar(int won, int needed);
  void ShowSpecialCards();
  void OfferBets();
  void SelectBet(int index);
  void ShowPrizeText();
  void AnimateIn();
  int SelectedBet() const { return BetMultipliers.at(CurrentBetAmountIndex); }

  Ref<Text> PrizeText;
  double MedalsBarFull = 0;
  Ref<RoomLogic> ClickedRoom;
  std::vector<int> BetMultipliers{1};
  int CurrentBetAmountIndex = 0;
  bool IsShare = true;
  // For a room that has no entry in `MedalsImages`.
  Sprite defaultMedal_;
  Tween overlayFade_;
};

}  // namespace cards
