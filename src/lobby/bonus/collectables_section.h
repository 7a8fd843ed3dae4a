// The card lobby's hourly bonus: its countdown, its bar of five steps, its button and the collect's show.
#pragma once

#include "lobby/bonus/hourly_collector.h"

namespace core {
class SpritesAnimator;
class Timer;
}  // namespace core

namespace lobby {

class CollectablesSection : public HourlyCollector {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;
  void OnFocus(bool hasFocus) override;

  void HourlyButtonPressed();
  void FriendsAmountChange(int delta);

  bool IsPopupOpen = false;

 private:
  void StartTimer();
  void LevelChanged();
  void HourlyBonusReady();
  void OfferButton(bool isOffered);
  void ShowCollected(const CollectBonusModel& reply) override;
  void HourlyBonusCollected(int amount);
  void EndAnimation(Ref<SpritesAnimator> animator);
  void ShowChip(bool isWildo);
  Routine WaitAndSwap(bool isWildo);

  Ref<SpritesAnimator> HourlyParticles;
  Ref<SpritesAnimator> CollectionAnimation;
  // Shown beside the animation's frames, with the chips won.
  Ref<Node> Celebration;
  Ref<Text> CelebrationText;
  Ref<Animator> BonusAnimator;
  Ref<Image> Overlay;
  Ref<Image> HourlyBtn;
  int CurrentBonusAmount = 0;
  int FriendsAmount = 0;
  Ref<Text> TB_Hourly;
  Ref<Timer> HourlyTimer;
  Ref<Node> HourlyProgressBar;
  double HourlyProgressBarFull = 0;
  Ref<Image> HourlyBonusChip;
  Ref<SpritesAnimator> lights_;
  // The pictures that the Wildo's replace.
  Sprite HourlySprite;
  Sprite HourlyBonusChipSprite;
};

}  // namespace lobby
