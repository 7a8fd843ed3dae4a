/*
 * Writes the possible prizes on a wheel, spins it to the drawn one and then clears it away. Set
 * has to run before the spin, because it chooses the wedge on which the wheel stops. From there
 * control passes through callbacks: the opening animation starts the rotator, the rotator's end
 * marks the winner and runs Hide, and the closing animation calls FinishedHiding. The event raised
 * there lets the table start the game.
 */
#include "cards/table/wheel_of_fortune.h"

#include "cards/table/rotator.h"
#include "core/events/event_manager.h"
#include "core/log/my_logger.h"
#include "core/session/player_prefs_names.h"
#include "core/sound/audio.h"

namespace cards {
namespace {

// The golden wedge, whose label is dark whatever happens.
constexpr int JackpotSlot = 1;
// A prize of 1,000,000,000 is the first to be written in the small font.
constexpr int64_t LongestAtFullSize = 999'999'999;
constexpr double SmallFontSize = 280;

struct Lettering {
  const char* font;
  Color color;
};
constexpr Lettering Regular{"Fonts/ImpactRegular", {1, 1, 1, 1}};
constexpr Lettering Dark{"Fonts/ImpactRegularBlack", {0.1, 0.03, 0.28, 1}};
constexpr Lettering Shaded{"Fonts/ImpactRegularShaded", {0.6, 0.55, 0.75, 1}};

void Letter(const Ref<Text>& label, const Lettering& lettering) {
  label->SetFont(Resources().LoadFont(lettering.font));
  label->SetColor(lettering.color);
}

}  // namespace

REGISTER_COMPONENT(WheelOfFortune);

void WheelOfFortune::Declare(Declaration& declare) {
  declare.Field("WheelRotator", WheelRotator);
  declare.Field("Prizes", Prizes);
  declare.Operation("StartInitialSpin", this, &WheelOfFortune::StartInitialSpin);
  declare.Operation("FinishedHiding", this, &WheelOfFortune::FinishedHiding);
}

void WheelOfFortune::Set(const std::vector<int>& prizes, const std::vector<std::vector<int>>& wedges,
                         double drawnPrize) {
  for (int slot = 0; slot < std::ssize(Prizes); ++slot)
    Letter(Prizes[slot], slot == JackpotSlot ? Dark : Regular);

  // Held in 64 bits so that the products below do not overflow an int: 100,000 times 50,000 is
  // 5,000,000,000.
  const int64_t multiplier = Preferences::GetInt(PlayerPrefsNames::BetMultiplier);
  for (size_t entry = 0; entry < prizes.size(); ++entry) {
    const int64_t prize = multiplier * prizes[entry];
    // Wedge 1 is label 0. Lists that do not fit together make `at` throw, and
    // TableLogic::ShowWheel then removes the wheel and lets the game start without it.
    for (const int wedge : wedges.at(entry)) {
      const Ref<Text> label = Prizes.at(wedge - 1);
      label->SetText(MyLogger::FormatNumBalance(static_cast<double>(prize)));
      if (prize > LongestAtFullSize) label->SetFontSize(SmallFontSize);
    }
    // The drawn prize already includes the bet multiplier, so it is compared with the product. If
    // its amount stands on wedges 3 and 7, slot 2 or 6 is picked at random.
    if (drawnPrize == static_cast<double>(prize)) PrizeSlot = Random().Pick(wedges[entry]) - 1;
  }
}

void WheelOfFortune::StartInitialSpin() {
  WheelRotator->StartInitialSpin(PrizeSlot, {this, &WheelOfFortune::FinishedSpin});
}

void WheelOfFortune::FinishedSpin() {
  for (int slot = 0; slot < std::ssize(Prizes); ++slot) {
    if (slot != JackpotSlot) Letter(Prizes[slot], slot == PrizeSlot ? Regular : Shaded);
  }
  for (const char* path : {"Wheel/Overlay", "StaticTop/Selected", "Static/WheelOuter/WheelOuterRoundStop"}) {
    Child<Image>(path)->SetEnabled(true);
  }
  Child<Audio>("StaticTop/SelectedSound")->Play();
  Run(Hide());
}

Routine WheelOfFortune::Hide() {
  // The marked result stays in view for half a second before the closing animation is triggered.
  co_await Seconds(0.5);
  Get<Animator>()->SetTrigger("Out");
  co_await Seconds(0.75);
  Child<Audio>("InSound")->Play();
}

void WheelOfFortune::FinishedHiding() {
  EventManager::TriggerEvent(eventNames::FinishedHidingWheelOfFortune);
  GetNode()->Destroy();
}

}  // namespace cards
