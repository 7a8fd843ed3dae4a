#include "drive/play.h"

#include "cards/table/table_logic.h"
#include "core/session/lobby_services.h"

namespace drive {
namespace {

constexpr auto EndPopupButton = "B_PlayAgain";
constexpr double RateUsDelay = 2.5;

// What stands between a round's result and the game's last popup.
constexpr const char* WayOnButtons[] = {"B_QuitContinue", "B_Continue", "op:RateUs.NotNow",
                                        "op:GameActions.ClosePopUpWithCoins"};

bool TapWayOn(Driver& driver) {
  for (const char* button : WayOnButtons) {
    if (!driver.IsUsable(button)) continue;
    driver.Tap(button);
    driver.Wait(0.5);
    return true;
  }
  return false;
}

// Looks at the screen a few times a second, which is quicker than any player and keeps long games cheap.
void Repeat(Driver& driver, const std::function<bool()>& isDone, const std::function<bool()>& step,
            const std::string& what, double seconds) {
  driver.MakeCurrent();
  const double deadline = RunSeconds() + seconds;
  while (!isDone()) {
    if (RunSeconds() >= deadline) throw DriveError(fmt::format("played {} s in vain for {}", seconds, what));
    if (!step()) driver.Wait(0.1);
  }
}

// Plays the turns, and taps through what follows each round until the condition holds there.
void PlayOn(Driver& driver, const std::function<bool()>& isThere, const std::string& what, double seconds,
            const Watch& watch = {}) {
  Repeat(
      driver, [&] { return IsRoundDecided(driver) && isThere(); },
      [&] {
        if (watch && watch()) return true;
        return IsRoundDecided(driver) ? TapWayOn(driver) : TakeStep(driver);
      },
      what, seconds);
}

}  // namespace

bool TakeStep(Driver& driver) {
  driver.MakeCurrent();
  if (!cards::TableLogic::Current() || IsRoundDecided(driver)) return false;
  return TakeCardStep(driver) || TakeBingoStep(driver);
}

bool IsRoundDecided(Driver& driver) {
  driver.MakeCurrent();
  const Ref<cards::TableLogic> table = cards::TableLogic::Current();
  return table && table->IsRoundEnded();
}

void PlayUntil(Driver& driver, const std::function<bool()>& condition, const std::string& what,
               double seconds) {
  Repeat(
      driver, condition, [&] { return TakeStep(driver); }, what, seconds);
}

void Play(Driver& driver, double seconds) {
  // Just after "play again" the old table is still showing.
  if (IsRoundDecided(driver)) driver.Wait(1);
  PlayUntil(
      driver, [&] { return IsRoundDecided(driver); }, "the round to be decided", seconds);
}

void PlayUntilUsable(Driver& driver, const std::string& target, double seconds) {
  PlayOn(
      driver, [&] { return driver.IsUsable(target); }, target, seconds);
}

void PlayToEndPopup(Driver& driver, double seconds, const Watch& watch) {
  const auto isThere = [&] { return driver.IsUsable(EndPopupButton) && !Find("RateUs(Clone)"); };
  PlayOn(driver, isThere, "the game's last popup", seconds, watch);
  // Its buttons come before its title and prize have grown in.
  driver.Wait(1);
  if (!RunState<core::RateUsService>().IsNeedToShow() && isThere()) return;

  // After a level-up, rate-us may still come and cover the popup.
  driver.Wait(RateUsDelay);
  PlayOn(driver, isThere, "the game's last popup", seconds, watch);
}

}  // namespace drive
