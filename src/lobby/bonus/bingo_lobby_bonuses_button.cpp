// The Bingo lobby's button that slides the bonus tray in, with a badge that counts the bonuses ready.
#include "core/events/event_manager.h"
#include "lobby/bonus/bingo_lobby_hourly.h"

namespace lobby {

// Keeps one count for both bonuses: a ready event adds one and a collected event takes one away,
// whichever bonus it concerns. The tray closes by itself after more than eight seconds open, and
// both a click and a collect start that time again.
class BingoLobbyBonusesButton : public Component {
 public:
  void Declare(Declaration& declare) override {
    declare.Field("Tray", Tray);
    declare.Field("Indicator", Indicator);
    declare.Field("IndicatorText", IndicatorText);
    declare.Field("DailyBonus", DailyBonus);
    declare.Field("HourlyBonus", HourlyBonus);
    declare.Operation("Click", this, &BingoLobbyBonusesButton::Click);
    declare.Operation("CloseTray", this, &BingoLobbyBonusesButton::CloseTray);
  }

  void Start() override {
    for (const char* ready : {eventNames::DailyBonusReady, eventNames::HourlyBonusReady}) {
      EventManager::StartListening(ready, {this, &BingoLobbyBonusesButton::BonusIsReady});
    }
    for (const char* collected : {eventNames::DailyBonusCollected, eventNames::HourlyBonusCollected}) {
      EventManager::StartListening(collected, {this, &BingoLobbyBonusesButton::BonusCollected});
    }
    // Adds nothing; it only draws the badge, which stays hidden at zero.
    UpdateIndicator(0);
    // A duration of 0 puts the tray in its closed place without a visible slide.
    Tray->MoveXTo(ClosedX, 0);
  }

  void Update() override {
    // The time runs only while the tray is open.
    if (!IsOpen) return;
    CloseTimer += FrameTime;
    if (CloseTimer > CloseTime) CloseTray();
  }

 private:
  static constexpr double CloseTime = 8;
  static constexpr double OpenX = -140;
  static constexpr double ClosedX = -1072;

  void BonusIsReady() { UpdateIndicator(1); }

  void BonusCollected() {
    CloseTimer = 0;
    UpdateIndicator(-1);
  }

  void UpdateIndicator(int amount) {
    ReadyBonuses += amount;
    IndicatorText->SetText(std::to_string(ReadyBonuses));
    Indicator->SetActive(ReadyBonuses > 0);
  }

  // A click never closes the tray. On an open one it renews the time and makes the hourly widget
  // turn to its amount.
  void Click() {
    Slide(true);
    HourlyBonus->Open();
    CloseTimer = 0;
  }

  void CloseTray() { Slide(false); }

  void Slide(bool open) {
    // A slide may still be running; ended here, it cannot pull the tray against the new one.
    KillTweensOf(Tray);
    Tray->MoveXTo(open ? OpenX : ClosedX, 1);
    // Changes as the slide begins, so the one second of opening counts toward the eight.
    IsOpen = open;
  }

  Ref<Node> Tray;
  Ref<Node> Indicator;
  Ref<Text> IndicatorText;
  Ref<BingoDailyBonusLobby> DailyBonus;
  Ref<BingoLobbyHourly> HourlyBonus;
  bool IsOpen = false;
  double CloseTimer = 0;
  int ReadyBonuses = 0;
};

REGISTER_COMPONENT(BingoLobbyBonusesButton);

}  // namespace lobby
