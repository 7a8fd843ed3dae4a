// The popup that asks for a rating after a winning streak, and the rule for when it is due.
#pragma once

#include <vector>

#include "core/net/request_models.h"
#include "core/session/lobby_services.h"
#include "lobby/prelude.h"
#include "platform/ui/input_field.h"

namespace lobby {

class Star : public Component {
 public:
  void Declare(Declaration& declare) override;

  void On() { Show(true); }
  void Off() { Show(false); }

 private:
  void Show(bool isOn);

  Ref<Node> StarOn;
  Ref<Node> StarOff;
  Ref<Node> StarHighlight;
};

// "RateUs" of the bundle "rateus". It reports every step to the server, and raises RateUsClosed as it leaves.
class RateUs : public Component {
 public:
  static bool IsNeedToShow();
  static void GameStarted();
  static void GameEnded(bool isWon);
  // Clears the cooldowns.
  static void NewUser();

  void Declare(Declaration& declare) override;
  void Start() override;

  void StarClicked(int num);
  void RateNow();
  void Feedback();
  void NotNow();

 private:
  // How far the player has come. The numbers are those that the server is told.
  enum Step { NotShown, StarsPage, RateNowPage, FeedbackPage, StoreOpened = FeedbackPage, FeedbackSent };

  static void RestartCounters();
  void ShowPrize();
  void Report(Step from);
  Routine Appear();
  Routine TurnTo(Ref<Node> page);
  Routine CelebrateAndLeave();
  void FlyAway(double seconds);

  Ref<Image> Overlay;
  std::vector<Ref<Star>> Stars;
  Ref<Animator> StarsAnimation;
  Ref<Node> StarsPopup;
  Ref<Node> RateNowPopup;
  Ref<Node> FeedbackPopup;
  Ref<Image> Prize;
  // One for each row of the configured bonuses.
  std::vector<Sprite> Prizes;
  Ref<InputField> FeedbackInput;
  Ref<Node> CoinsAnimation;

  Step Window = NotShown;
  // Set by whichever button ends the popup, not-now among them; the others do nothing from then on.
  bool isLeaving_ = false;
  RateUsModel CurrentRateUsModel;
};

class RateUsRule : public RateUsService {
 public:
  bool IsNeedToShow() override { return RateUs::IsNeedToShow(); }
  void GameStarted() override { RateUs::GameStarted(); }
  void GameEnded(bool isWon) override { RateUs::GameEnded(isWon); }
  void NewUser() override { RateUs::NewUser(); }
};

}  // namespace lobby
