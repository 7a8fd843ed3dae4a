/*
 * Taps random controls in seeded bursts. Once IsDue answers true, the caller runs Spell, which
 * calls PressOne for each press and pauses after those that landed. PressOne also keeps the short
 * list of latest paths and the count of accepted sales, which the soak compares with the purchases
 * on record.
 */
#include "soak/presses.h"

#include <algorithm>

#include "platform/ui/button.h"

namespace soak {
namespace {

using namespace drive;

constexpr size_t LatestShown = 8;
constexpr int TriesForReach = 6;

// Operations that would sign another player in, or wipe this one.
constexpr std::string_view LeftAlone[] = {"Login.FbLogin",
                                          "FBScript.FBLogin",
                                          "LobbySettings.UserLogin",
                                          "LobbySettings.UserLogout",
                                          "StagingResetUser.ResetUser",
                                          "ResetCache"};

bool IsLeftAlone(const Ref<Node>& node) {
  const Ref<Button> button = node->Get<Button>();
  if (!button) return false;
  return std::ranges::any_of(button->Bound.calls, [](const Actions::Call& call) {
    const std::string operation = call.component + "." + call.operation;
    // Matching the end lets the bare "ResetCache" cover that operation on whichever component,
    // while the dotted entries also need the component's name.
    return std::ranges::any_of(LeftAlone, [&](std::string_view left) { return operation.ends_with(left); });
  });
}

bool IsPurchaseAccept(const Ref<Node>& node) {
  const Ref<Button> button = node->Get<Button>();
  if (!button || node->Path().find("PurchaseSheet") == std::string::npos) return false;
  return std::ranges::any_of(button->Bound.calls, [](const Actions::Call& call) {
    return call.component == "SdkSheet" && call.operation == "Accept";
  });
}

}  // namespace

bool WildPresses::IsDue(double now) {
  if (now < dueAt_) return false;
  dueAt_ = now + NextGap();
  return true;
}

void WildPresses::Spell(Driver& driver) {
  ++spells_;
  const int presses = random_.Int(1, MostPresses + 1);
  // Asked before each press, since the one before may have made the game quit.
  for (int press = 0; press < presses && !driver.Game().IsQuitting(); ++press) {
    if (PressOne(driver)) driver.Wait(random_.Real(0.05, LongestPause));
  }
}

bool WildPresses::PressOne(Driver& driver) {
  driver.MakeCurrent();
  // Listed anew for each press, as the last tap may have changed the screen.
  std::vector<Ref<Node>> controls = ShownControls();
  std::erase_if(controls, IsLeftAlone);
  for (int tries = 0; tries < TriesForReach && !controls.empty(); ++tries) {
    const size_t index = static_cast<size_t>(random_.Int(0, static_cast<int>(controls.size())));
    const Ref<Node> control = controls[index];
    if (!ReachOf(control)) {
      // A control out of reach is struck off, so it is not drawn again, and costs one of the six
      // tries.
      controls.erase(controls.begin() + static_cast<std::ptrdiff_t>(index));
      continue;
    }
    // The kind and path are read before the tap, which may close the sheet and take the control
    // with it.
    const bool isSale = IsPurchaseAccept(control);
    latest_.push_back(control->Path());
    // Drops the oldest: a ninth press pushes out the first.
    if (latest_.size() > LatestShown) latest_.erase(latest_.begin());
    driver.Tap(control);
    ++presses_;
    sales_ += isSale;
    return true;
  }
  return false;
}

}  // namespace soak
