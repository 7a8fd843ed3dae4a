/*
 * Leads a new player through three steps, moved on by events from the bonus popups. Start picks
 * the entry point from the saved step and the bonuses that are due; from there the path runs
 * through the hourly bonus, the daily gift and the tutorial room. Lift moves a lobby control above
 * the dark overlay and PutBack returns it, with the two Lifted records remembering what is out of
 * place. Skip ends the tutorial from any step, restoring the controls before it destroys the node.
 */
#include "lobby/lobby/lobby_tutorial.h"

#include "core/events/event_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "lobby/bonus/due_times.h"

namespace lobby {
namespace {

constexpr double Darkness = 0.65;
constexpr double PanelSeconds = 0.75;
constexpr double FadeSeconds = 0.5;
// The hourly bonus's chips fly while the lobby brightens again.
constexpr double CollectionSeconds = 3.5;
constexpr Vec2 PickCardPlace{-330, 157};
constexpr double ArrowGap = 15;

// An empty node in `parent` with the rectangle, pins and covering of `node`, at its place on the screen.
Ref<Node> CopyOfPlace(const Ref<Node>& node, const Ref<Node>& parent) {
  const Ref<Node> copy = Node::Create(node->Name() + "(Place)", parent);
  copy->SetLaidOutSize(node->LaidOutSize());
  copy->SetPivot(node->Pivot());
  copy->SetPins(node->Pins());
  copy->SetCovers(node->Covers());
  copy->SetScale(node->Scale());
  copy->SetWorldPosition(node->WorldPosition());
  return copy;
}

// Opacity goes to zero before the fade begins, so the panel comes up gradually from nothing.
void Reveal(const Ref<Node>& panel) {
  panel->SetActive(true);
  panel->SetOpacity(0);
  panel->OpacityTo(1, PanelSeconds);
}

}  // namespace

bool IsBonusReady(const std::string& key, DateTime now) {
  const std::optional<DateTime> due = Preferences::GetDateTime(key);
  // The comparison is strict: a bonus due at exactly `now` is not ready yet.
  return due && *due < now;
}

REGISTER_COMPONENT(LobbyTutorial);

void LobbyTutorial::Declare(Declaration& declare) {
  declare.Field("Overlay", Overlay);
  declare.Field("Step1", Step1);
  declare.Field("Step2", Step2);
  declare.Field("Step3", Step3);
  declare.Field("SkipButton", SkipButton);
  declare.Operation("Skip", this, &LobbyTutorial::Skip);
}

// Both times are read before the step is chosen; a bonus that is not ready skips its step.
void LobbyTutorial::Start() {
  const int step = PlayerStats::Current().LobbyTutorialStep;
  const DateTime now = UtcNow();
  const bool isHourlyReady = IsBonusReady(HourlyEndKey, now);
  const bool isDailyReady = IsBonusReady(PlayerPrefsNames::DailyBonusTime, now);
  // At step 1 with the hourly bonus not ready, the player goes straight to the room step, even if
  // the daily one is ready; the daily step is entered from here only at a saved step of 2.
  if (step <= 1 && isHourlyReady) {
    Run(ShowStep1());
  } else if (step == 2 && isDailyReady) {
    ShowDailyBonus();
  } else {
    // Doubles as the entry to the last step, although no daily popup has been opened on this path.
    CloseDailyBonusPopup();
  }
}

Routine LobbyTutorial::ShowStep1() {
  MyLogger::VexelCustomEvent("Lobby Tutorial 1");
  HttpRequestHelper::TutorialLobbyStepEvent(1);
  Step1->SetActive(true);
  // Active but invisible through the half-second wait; it fades in below together with the
  // darkening.
  Step1->SetOpacity(0);
  EventManager::StartListening(eventNames::HourlyBonusCollected, {this, &LobbyTutorial::ShowDailyBonus});
  co_await Seconds(0.5);

  EventManager::TriggerEvent(eventNames::PopupOpen);
  Lift(HourlyContainer, "Center");
  DarkenLobby(true);
  Step1->OpacityTo(1, PanelSeconds);
}

// Reached either from Start, at step 2, or when the hourly bonus has been collected during step 1.
void LobbyTutorial::ShowDailyBonus() {
  MyLogger::VexelCustomEvent("Lobby Tutorial 2");
  HttpRequestHelper::TutorialLobbyStepEvent(2);
  EventManager::StopListening(eventNames::HourlyBonusCollected, this);
  Step1->OpacityTo(0, PanelSeconds);
  DarkenLobby(false);
  Run(LiftDailyButton());
}

Routine LobbyTutorial::LiftDailyButton() {
  // Nothing is lifted when Start came directly to the daily step, so there are no flying chips to
  // wait for and nothing to put back.
  if (HourlyContainer.control) {
    co_await Seconds(CollectionSeconds);
    PutBack(HourlyContainer);
  }
  Lift(DailyContainer, "DailyBonusButton");
  Reveal(Step2);
  DarkenLobby(true);
  // From here on the player's click drives the steps: opening the daily popup swaps this listener
  // for one that waits for its closing.
  EventManager::StartListening(eventNames::OpenDailyBonusPopup,
                               {this, &LobbyTutorial::OpenedDailyBonusPopup});
}

void LobbyTutorial::OpenedDailyBonusPopup() {
  EventManager::StopListening(eventNames::OpenDailyBonusPopup, this);
  EventManager::StartListening(eventNames::CloseDailyBonusPopup,
                               {this, &LobbyTutorial::CloseDailyBonusPopup});
  Step2->OpacityTo(0, PanelSeconds);
  Run(MarkCollectButton());
}

Routine LobbyTutorial::MarkCollectButton() {
  co_await Seconds(0.5);
  const Ref<Node> button = Find("DailyCollectButton");
  // The popup may have no collect button half a second after opening; the tutorial then goes on
  // without the arrow.
  if (!button) co_return;
  const Ref<Node> arrow = Resources().LoadTemplate("Prefabs/SmallBouncingArrow").Create(button);
  // Placed slightly below the button's full height: a button 100 high gets its arrow at y 85.
  arrow->SetPosition({0, button->Size().y - ArrowGap});
}

void LobbyTutorial::CloseDailyBonusPopup() {
  EventManager::StopListening(eventNames::CloseDailyBonusPopup, this);
  MyLogger::VexelCustomEvent("Lobby Tutorial 3");
  HttpRequestHelper::TutorialLobbyStepEvent(3);
  Run(ShowPickTutorial());
}

Routine LobbyTutorial::ShowPickTutorial() {
  co_await Seconds(0.5);
  // A lifted daily button means that LiftDailyButton has left the lobby dark. Otherwise the player
  // came here directly and the overlay still has to be faded in.
  if (DailyContainer.control) {
    PutBack(DailyContainer);
  } else {
    DarkenLobby(true);
  }
  const Ref<Node> tile = Find("RoomTutorial");
  if (!tile) co_return;
  // Over the tile stand copies of the row of rooms and of its view, which keep to the window's edges and grow
  // in a tall window as they do, so that the copy of the tile keeps to its place and its size.
  TutorialContainer = CopyOfPlace(tile->Parent()->Parent(), Overlay->GetNode());
  const Ref<Node> row = CopyOfPlace(tile->Parent(), TutorialContainer);
  // Replaces the world position with the row's position within its parent, so the copy sits in the
  // copied view as the original does in its own.
  row->SetPosition(tile->Parent()->Position());
  // The tile is cloned, not lifted, so the real one stays in its row and nothing has to be put
  // back.
  const Ref<Node> copy = tile->Clone(row);
  copy->SetScale(1);
  Reveal(Step3);
  const Ref<Node> pointer = Step3->Child("PickCard");
  // As a child of the cloned tile the pointer follows it, and goes with it when Skip destroys
  // TutorialContainer.
  pointer->SetParent(copy, Keep::Local);
  pointer->SetPosition(PickCardPlace);
}

void LobbyTutorial::Skip() {
  MyLogger::VexelCustomEvent("Lobby Tutorial Skip");
  HttpRequestHelper::TutorialLobbySkipEvent();
  PlayerStats::Current().LobbyTutorialStep = PlayerStats::LobbyTutorialDone;
  // Lifted controls are children of the overlay at this point, and would be destroyed with the
  // tutorial if they were not returned first.
  PutBack(HourlyContainer);
  PutBack(DailyContainer);
  if (TutorialContainer) TutorialContainer->Destroy();
  EventManager::TriggerEvent(eventNames::PopupClosed);
  // LobbyAdditionalObjectsLoader waits for this event to put its arrow on the first room.
  EventManager::TriggerEvent(eventNames::TutorialSkip);
  GetNode()->Destroy();
}

// The control is one of the bottom bar's.
void LobbyTutorial::Lift(Lifted& lifted, std::string_view name) {
  const Ref<Node> control = Find("Bottom")->Child(name);
  // The parent is recorded before the move; afterwards it would be the overlay, and PutBack would
  // have nowhere to return the control to.
  lifted = {control, control->Parent()};
  control->SetParent(Overlay->GetNode(), Keep::World);
}

void LobbyTutorial::PutBack(Lifted& lifted) {
  if (!lifted.control) return;
  lifted.control->SetParent(lifted.originalParent, Keep::World);
  // Emptying the record makes a second call do nothing, so Skip can call this for both controls
  // whatever the step.
  lifted = {};
}

void LobbyTutorial::DarkenLobby(bool isDark) {
  Overlay->FadeTo(isDark ? Darkness : 0, FadeSeconds);
  SkipButton->OpacityTo(isDark ? 1 : 0, FadeSeconds);
}

}  // namespace lobby
