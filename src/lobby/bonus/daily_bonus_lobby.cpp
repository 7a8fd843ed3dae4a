// The card lobby's daily-bonus button, whose sliding label counts down and then says "READY".
#include "core/events/event_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_prefs_names.h"
#include "core/ui/timer.h"
#include "lobby/bonus/daily_bonus_popup.h"
#include "lobby/bonus/due_times.h"

namespace lobby {

// Update polls the timer, and IsSwitched latches the finish so that Switch starts once per
// countdown. A DailyBonusCollected event runs StartCounting, which clears the latch and counts to
// the newly stored due time.
class DailyBonusLobby : public Component {
 public:
  void Declare(Declaration& declare) override {
    declare.Field("B_Ready", B_Ready);
    declare.Field("B_NotReady", B_NotReady);
    declare.Field("Slider", Slider);
    declare.Field("timer", timer);
    declare.Field("TB_Info", TB_Info);
    declare.Field("ReadyColor", ReadyColor);
    declare.Field("TimerColor", TimerColor);
    declare.Operation("OpenDailyBonusPopup", DailyBonusPopup::Open);
  }

  void Start() override {
    if (!SceneLoader::Current().firstSceneLoaded) return SetEnabled(false);
    EventManager::StartListening(eventNames::DailyBonusCollected, {this, &DailyBonusLobby::StartCounting});
    Slider->SetPosition({0, HiddenY});
    StartCounting();
    // With 5 seconds or less left, the slider stays hidden and Switch brings it in as soon as the
    // countdown ends.
    if (timer->RemainingSeconds() > 5) Run(AnimateSlider());
  }

  void Update() override {
    if (IsSwitched) return;
    if (!timer->IsFinishCountdown()) return TB_Info->SetText(timer->RemainingTime());
    IsSwitched = true;
    Run(Switch());
  }

  void OnFocus(bool hasFocus) override {
    if (hasFocus) Run(AnimateSlider());
  }

 private:
  static constexpr int HideSliderOverTimeRemainingSeconds = 1800;
  static constexpr double HiddenY = -50;

  void StartCounting() {
    IsSwitched = false;
    TB_Info->SetColor(TimerColor);
    ShowReadyLook(false);
    timer->JustCount(SecondsUntil(PlayerPrefsNames::DailyBonusTime));
  }

  void ShowReadyLook(bool isReady) {
    B_Ready->SetActive(isReady);
    B_NotReady->SetActive(!isReady);
  }

  void Slide(double y) {
    // AnimateSlider and Switch both move the slider, so the earlier move is stopped before it can
    // pull against the new one.
    KillTweensOf(Slider);
    Slider->MoveYTo(y, 1);
  }

  Routine AnimateSlider() {
    Slider->SetPosition({0, HiddenY});
    Slide(0);
    // With 1200 seconds left the label stays out; with 7200 left it hides again after 10 seconds.
    if (timer->RemainingSeconds() <= HideSliderOverTimeRemainingSeconds) co_return;
    co_await Seconds(10);
    Slide(HiddenY);
  }

  Routine Switch() {
    Slide(HiddenY);
    ShowReadyLook(true);
    // The wait covers the slide out, so the text and colour change while the label is hidden.
    co_await Seconds(1);

    TB_Info->SetColor(ReadyColor);
    TB_Info->SetText("READY");
    Slide(0);
    co_await Seconds(20);

    // A collect during the 20 seconds clears IsSwitched, and the label then stays out with the new
    // countdown.
    if (IsSwitched) Slide(HiddenY);
  }

  Ref<Node> B_Ready;
  Ref<Node> B_NotReady;
  Ref<Node> Slider;
  Ref<Timer> timer;
  Ref<Text> TB_Info;
  Color ReadyColor{0.2118, 1, 0};
  Color TimerColor{0, 0.7294, 1};
  bool IsSwitched = false;
};

REGISTER_COMPONENT(DailyBonusLobby);

}  // namespace lobby
