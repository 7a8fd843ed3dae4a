// The Bingo lobby's hourly widget: a ring of five segments round a label that changes every few seconds.
#pragma once

#include "lobby/bonus/bingo_lobby_bonus.h"

namespace lobby {

class HourlyBonusCollectHandler;

class BingoLobbyHourly : public BingoLobbyBonus {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void OnFocus(bool hasFocus) override;

  void Collect();
  // The next frame shows the amount.
  void Open();

 private:
  enum class Caption { FreeChips, Countdown, Amount };
  static constexpr double SwitchTime = 2.5;

  void BonusIsReady() override;
  void UpdateUI() override;
  void ShowNextCaption();
  void ShowPrize(std::string text, double fontSize, Caption next);
  void HourlyBonusCollected();
  Routine PlayWinCoinsAnimation();

  Ref<Text> Prize;
  Ref<Image> WildoImage;
  Ref<Image> Progress;
  Ref<HourlyBonusCollectHandler> HourlyHandler;
  // The caption that comes next.
  Caption State = Caption::FreeChips;
  double SwitchTimer = 0;
  bool ShowWildoAnimation = false;
};

}  // namespace lobby
