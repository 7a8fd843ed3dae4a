// The popup in which the daily bonus counts down and is collected, with the five days of its streak.
#pragma once

#include <string>
#include <vector>

#include "core/net/reply_models.h"
#include "lobby/prelude.h"

namespace core {
class Timer;
}

namespace lobby {

// What DailyBonusPopup and Gifts have in common.
class DailyBonusSheet : public Component {
 public:
  void Declare(Declaration& declare) override;
  void Start() override;
  void Update() override;
  void OnPause(bool isPaused) override;

  void CollectDailyBonus();

 protected:
  // What sets the two apart after a reply. It works without the popup, which may be gone by then.
  struct Rules {
    // The wait for the next bonus in a development build.
    double developmentMinutes;
    void (*afterReply)(const CollectDailyBonusResponseModel& reply);
  };

  virtual Rules GetRules() const = 0;
  virtual int AnnouncedFactor() const { return 1; }
  virtual void OnRequested() {}
  // False when it is already on its way out.
  bool SlideOut();

  Ref<Node> CoinsAnimation;

 private:
  static void DailyBonusCollected(const Ref<DailyBonusSheet>& popup, Rules rules, const std::string& text);

  std::string BonusReadyMessage() const;
  static std::string BonusWaitingMessage();
  void ResetDailyButton();
  void ResetPopup();
  void ToggleDayOverlay(int days);
  void ShowReply(const CollectDailyBonusResponseModel& reply);
  Routine PlayWinCoinsAnimation();
  Routine AnimateNextDayChange();
  Routine ShowLastBonusThenReset();

  Ref<Image> Overlay;
  Ref<Node> Container;
  std::vector<Ref<Node>> DaysOverlays;
  std::vector<Ref<Text>> DaysText;
  Ref<Node> DailyCountDownObject;
  Ref<Text> DailyCountDownText;
  Ref<Timer> DailyTimer;
  Ref<Node> DailyCollectButton;
  Ref<Text> DailyCollectMessage;
  Color CustomGreenColor{124.0 / 256, 237.0 / 256, 7.0 / 256};
  Color CustomBlueColor{65.0 / 256, 177.0 / 256, 1};
  bool IsCollecing = false;
  bool isClosing_ = false;
};

class DailyBonusPopup : public DailyBonusSheet {
 public:
  // Creates it as "DailyBonus" under "AdditionalObjects" and raises OpenDailyBonusPopup.
  static void Open();

  void Declare(Declaration& declare) override;
  void Start() override;

  void ClosePopup();

 private:
  Rules GetRules() const override;
  int AnnouncedFactor() const override;
  void OnRequested() override;

  Ref<Node> CoinsAnimation540;
};

}  // namespace lobby
