#include "cards/roundend/game_ended_popup_base.h"

#include "core/assets/assets_manager.h"
#include "core/events/event_manager.h"
#include "core/session/lobby_services.h"
#include "core/sound/sound_manager.h"
#include "core/ui/background_adder.h"
#include "platform/io/device.h"

namespace cards {
namespace {

// Far enough that its dimming, 4000 units wide, stays out of sight in however wide a window.
constexpr Vec2 OutOfSight{20000, 0};

}  // namespace

void GameEndedPopupBase::PlayGameEndedSound() const {
  SoundManager::PlayRoundEndSound(IsWinner ? GameSounds::GameWin : GameSounds::GameLose);
}

void GameEndedPopupBase::ShowXp(const Ref<Image>& bar, const Ref<Text>& percent, double amount) {
  // Progress comes as a float, in which 0.7 is a little less than 70%.
  constexpr double FloatError = 1e-4;
  bar->SetFill(amount);
  percent->SetText(fmt::format("{}%", static_cast<int>(amount * 100 + FloatError)));
}

void GameEndedPopupBase::CreateLevelUpPopup() {
  LevelUpPopup = Resources().LoadTemplate("Prefabs/RoundEnd/LevelUp").Create(Find("LevelUpCanvas"));
  LevelUpPopup->SetPosition({5000, 5000});
  BackgroundAdder::Add(LevelUpPopup, "LevelUp");
  LevelUpPopup->SetActive(false);
}

void GameEndedPopupBase::ShowGameEndedPopupButtons() {
  Device::KeepScreenAwake(false);
  const Ref<Node> playAgain = Child("PlayAgain");
  playAgain->SetActive(true);
  playAgain->Get<Animator>()->SetEnabled(true);
  if (RunState<BlastService>().IsBlastReady()) Run(ShowBlastButton());
}

Routine GameEndedPopupBase::ShowBlastButton() {
  co_await Seconds(1);
  const Template asset = RunState<BlastService>().LoadAsset("ResultScreenButton");
  if (!asset) co_return;

  const Ref<Node> button = asset.Create(GetNode());
  button->SetPosition({});
  const Ref<Node> container = button->Child("Container");
  container->SetScale(0);
  container->ScaleTo(1, 1);
  StepHostsAside();
}

// The card popup's host stands where the Blast button comes, so she walks off to the popup's node
// "HostsAside", the way she came in. A tween, since the popup may be hidden and shown again meanwhile.
void GameEndedPopupBase::StepHostsAside() const {
  constexpr double Seconds = 0.5;
  const Ref<Node> aside = Child("HostsAside");
  if (!aside) return;
  for (const Ref<Node>& host : GetNode()->Descendants()) {
    if (host->Name() == "Host") host->MoveXTo(aside->Position().x, Seconds);
  }
}

void GameEndedPopupBase::OfferRateUs(bool isAfterLevelUp) {
  if (RunState<RateUsService>().IsNeedToShow()) makingWay_ = Run(ShowRateUs(isAfterLevelUp ? 2 : 0));
}

Routine GameEndedPopupBase::ShowRateUs(double wait) {
  co_await Seconds(wait);
  AssetsManager::GetAssetBundle(AssetsNames::rateus).LoadTemplate("RateUs").Create(GetNode()->Parent());
  EventManager::StartListening(eventNames::RateUsClosed, {this, &GameEndedPopupBase::RateUsClosed});
  co_await Seconds(1);
  GetNode()->SetPosition(OutOfSight);
}

void GameEndedPopupBase::RateUsClosed() {
  // Closed within its first second, it would otherwise leave this popup out of sight for good.
  makingWay_.Stop();
  GetNode()->SetPosition({});
}

}  // namespace cards
