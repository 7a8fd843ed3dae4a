/*
 * Collects earnings from closed hands during play and shows them as a bar that fills until Blast
 * is ready. Init loads the goal, the stored progress and the room's odds, and Start keeps the bar
 * out of view until an opening event calls Show. Each closed hand passes through HandClosed, which
 * decides whether it earns, and AddEarnings, which stores the sum and starts the fill. The
 * earnings change at once while the bar follows after a delay, so FillAmount can lag behind
 * CurrentEarnings. A separate component plays the bar's tooltips one after another.
 */
#include "lobby/blast/blast_progress_bar.h"

#include "core/config/json_loader.h"
#include "core/log/error_manager.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/ui/timer.h"
#include "lobby/blast/blast.h"
#include "lobby/blast/blast_rules.h"

namespace lobby {
namespace {

namespace Keys = PlayerPrefsNames;

constexpr double FillDelay = 1;
// A distance per frame and not per second, so the speed follows the frame rate: a rise of 300
// takes 100 frames.
constexpr double FillStepPerFrame = 3;
constexpr double TooltipDelay = 1;
constexpr double TooltipTurn = 0.5;
constexpr double TooltipShown = 4;

std::string Joined(const EventPayload& data) { return Join(data, ", "); }

}  // namespace

REGISTER_COMPONENT(BlastProgressBar);
REGISTER_COMPONENT(BlastProgressBarTutorial);

void BlastProgressBar::Declare(Declaration& declare) {
  declare.Field("ProgressBarAnimator", ProgressBarAnimator);
  declare.Field("Container", Container);
  declare.Field("Fill", Fill);
  declare.Field("Timer", Timer);
  declare.Field("DevText", DevText);
  declare.Field("StartPos", StartPos);
  declare.Field("FullPos", FullPos);
  declare.Field("EndPos", EndPos);
  declare.Operation("BarClicked", this, &BlastProgressBar::BarClicked);
}

// Sets the values that HandClosed and FillRoutine calculate with. The fill is put at its lowest
// point even when there is progress, and the first run of FillRoutine raises it from there.
void BlastProgressBar::Init(const BlastConfig& config) {
  Config = config;
  RoomNumber = Preferences::GetInt(Keys::RoomNumber);
  PlayerLevel = Blast::PlayerLevel();
  NeededEarnings = NeededEarningsFor(Config, PlayerLevel, Preferences::GetInt(Keys::BlastStepsCount));
  // A ready Blast counts as full whatever is stored. Otherwise the stored value is held within the
  // present goal: 500 stored against a goal of 300 becomes 300.
  CurrentEarnings = Blast::IsBlastReady()
                        ? NeededEarnings
                        : std::clamp(Preferences::GetInt(Keys::BlastCurrentEarnings), 0, NeededEarnings);
  // The room's odds go by the player's current level, the goal above by the level that Blast
  // gives.
  RoomEarnings = RoomEarningsFor(Config, RoomNumber, PlayerStats::Current().Level);

  FillStartPos = StartPos->Position().y;
  FillTotalDistance = FullPos->Position().y - StartPos->Position().y;
  FillAmount = static_cast<double>(CurrentEarnings) / NeededEarnings;
  FillNextEndPos = FillStartPos;
  Fill->SetPosition({Fill->Position().x, FillStartPos});
  if (Timer) {
    const std::optional<DateTime> expiry = Preferences::GetDateTime(Keys::BlastExpirationDate);
    Timer->JustCount(expiry ? std::max(0.0, expiry->SecondsSince(LocalNow())) : 0);
  }

  ErrorManager::ClientLog("Blast Init", Details());
  ShowDevText();
}

std::string BlastProgressBar::Details() const {
  return fmt::format(
      "playerLevel: {0}, NeededEarnings: {1}, CurrentEarnings: {2}, Odds: {3}, Min: {4}, Max: {5}, Board: "
      "{6}, "
      "Steps: {7}",
      PlayerLevel, NeededEarnings, CurrentEarnings, RoomEarnings ? RoomEarnings->Odds : 0,
      RoomEarnings ? RoomEarnings->Min : 0, RoomEarnings ? RoomEarnings->Max : 0,
      Preferences::GetInt(Keys::BlastCurrentBoard), Preferences::GetInt(Keys::BlastStepsCount));
}

void BlastProgressBar::Start() {
  // Dropping the subscription first keeps it single if Start runs again, so a hand is not counted
  // twice.
  EventManager::StopListening(eventNames::HandClosed, this);
  EventManager::StartListening(eventNames::HandClosed, {this, &BlastProgressBar::HandClosed});
  Container->SetPosition({3000, 0});

  const auto room = JsonLoader::loadingEngine().FindRoom(Preferences::GetInt(Keys::RoomNumber));
  // Decides which opening event the bar waits for: the wheel's end in the first round of a random
  // prize room, the opening popup's end in other cases.
  const bool opensWithWheel = Preferences::GetInt(Keys::RoundNumber) <= 1 && room && room->IsRandomPrize;
  EventManager::StartListening(
      opensWithWheel ? eventNames::FinishedHidingWheelOfFortune : eventNames::FinishedHidingOpennigPopup,
      Callback<>{this, &BlastProgressBar::Show});
  // The read-out serves the set-up only.
  if (DevText) DevText->GetNode()->SetActive(false);
  // With the reference cleared, ShowDevText returns at once.
  DevText = {};
}

void BlastProgressBar::Show() {
  Guard("Error in Blast ProgressBar Show", [&] {
    ErrorManager::ClientLog("Blast ProgressBar Show");
    // Only one of the two was registered, but dropping both saves knowing which, and Show does not
    // run again on a later event.
    EventManager::StopListening(eventNames::FinishedHidingWheelOfFortune, this);
    EventManager::StopListening(eventNames::FinishedHidingOpennigPopup, this);
    Container->SetPosition({});
    if (const Ref<Animator> entrance = Container->Get<Animator>()) entrance->SetEnabled(true);
    StartFilling();
    if (!Preferences::Has(Keys::BlastIsSeenProgressBarTutorial)) {
      Preferences::SetInt(Keys::BlastIsSeenProgressBarTutorial, 1);
      ShowTutorial("ProgressBarTutorial");
    }
  });
}

void BlastProgressBar::HandClosed(const EventPayload& data) {
  // A full bar earns nothing more until the ready state has been used up.
  if (Blast::IsBlastReady()) return;
  // The payload holds the hand's index first and its value's name second. A short payload makes
  // at() throw inside the guard, where the message already carries the data.
  Guard("Error in HandClosed. Data: " + Joined(data), [&] {
    if (!EarnsBlast(HandValueNamed(data.at(1)))) return;
    // A room that the configuration leaves out shows the bar and earns nothing.
    if (!RoomEarnings || Random().Real() > RoomEarnings->Odds) return;
    // The upper bound of Int is exclusive, hence the added 1: a range of 10 to 20 can give 20 as
    // well.
    const int earning = Random().Int(RoomEarnings->Min, RoomEarnings->Max + 1);
    AddEarnings(HandEarnings(earning, Preferences::GetInt(Keys::BetMultiplier, 1)), ParseInt(data.at(0)));
  });
}

// Reaching the goal raises the step count by one. HandClosed turns hands away while Blast is
// ready, so one full bar counts as one step.
void BlastProgressBar::AddEarnings(int earnings, int handIndex) {
  CurrentEarnings = AddedEarnings(CurrentEarnings, earnings, NeededEarnings);
  if (CurrentEarnings >= NeededEarnings) {
    Blast::SetBlastReady(true);
    Preferences::SetInt(Keys::BlastStepsCount, Preferences::GetInt(Keys::BlastStepsCount) + 1);
  }
  ErrorManager::ClientLog("Blast AddEarnings",
                          fmt::format("Earnings:{0}, CurrentEarnings: {1}, NeededEarnings: {2}", earnings,
                                      CurrentEarnings, NeededEarnings));
  Preferences::SetInt(Keys::BlastCurrentEarnings, CurrentEarnings);
  // FillAmount still holds the level from before this hand, since FillRoutine updates it only
  // after its delay. The hand that completes the bar therefore still gets its slot animation: at
  // 0.9 the test passes even though the goal has been reached.
  if (FillAmount < 1) {
    ProgressBarAnimator->SetTrigger(fmt::format("slot{}", handIndex));
    StartFilling();
  }
  ShowDevText();
}

// Stops the running fill so that only one loop moves the bar. The new one waits the delay again
// and then aims at the latest earnings.
void BlastProgressBar::StartFilling() {
  filling_.Stop();
  filling_ = Run(FillRoutine());
}

Routine BlastProgressBar::FillRoutine() {
  co_await Seconds(FillDelay);
  FillAmount = static_cast<double>(CurrentEarnings) / NeededEarnings;
  // A partial bar ends in proportion between the start and full marks: from -100 over a distance
  // of 200, an amount of 0.5 ends at 0. A complete bar goes to the separate end mark instead.
  FillNextEndPos = FillAmount < 1 ? FillAmount * FillTotalDistance + FillStartPos : EndPos->Position().y;
  // The bar only rises; a target at or below its position leaves it alone. The min stops it
  // exactly on target, so from 98 towards 100 it goes to 100 and not 101.
  while (Fill->Position().y < FillNextEndPos) {
    Fill->SetPosition({Fill->Position().x, std::min(FillNextEndPos, Fill->Position().y + FillStepPerFrame)});
    co_await NextFrame();
  }
  if (FillAmount >= 1) ProgressBarAnimator->SetTrigger("ready");
}

void BlastProgressBar::BarClicked() {
  ShowTutorial(Blast::IsBlastReady() ? "ProgressBarFullTutorial" : "ProgressBarTutorial");
}

// Both tutorials get the same node name, so the search finds either kind and a second click opens
// nothing while one is up.
void BlastProgressBar::ShowTutorial(const std::string& name) {
  if (Find("ProgressBarTutorial")) return;
  const Ref<Blast> manager = Blast::BlastManager();
  const Template asset = manager ? manager->LoadAsset(name) : Template();
  if (!asset) return;
  const Ref<Node> tutorial = asset.Create(Container);
  tutorial->SetName("ProgressBarTutorial");
  tutorial->SetPosition({});
  tutorial->BringToFront();
  ErrorManager::ClientLog("Blast ProgressBar Show Tutorial", name);
}

void BlastProgressBar::ShowDevText() {
  if (!DevText) return;
  DevText->SetText(
      fmt::format("playerLevel: {}\nNeededEarnings: {}\nCurrentEarnings: {}\nOdds: {}\nMin: {}\nMax: "
                  "{}\nBoard: {}\nSteps: {}",
                  PlayerLevel, NeededEarnings, CurrentEarnings, RoomEarnings ? RoomEarnings->Odds : 0,
                  RoomEarnings ? RoomEarnings->Min : 0, RoomEarnings ? RoomEarnings->Max : 0,
                  Preferences::GetInt(Keys::BlastCurrentBoard), Preferences::GetInt(Keys::BlastStepsCount)));
}

void BlastProgressBarTutorial::Declare(Declaration& declare) { declare.Field("Tooltips", Tooltips); }

void BlastProgressBarTutorial::Start() {
  // Scaled to nothing so that each tooltip stays unseen until its turn.
  for (const Ref<Node>& tooltip : Tooltips) tooltip->SetScale(0);
  Run(ShowTooltips());
}

// The shown time includes the half second of growing, so each tooltip takes 4.5 seconds with its
// shrinking. Three of them end 14.5 seconds after the start, counting the first delay, and then
// the tutorial removes its own node.
Routine BlastProgressBarTutorial::ShowTooltips() {
  co_await Seconds(TooltipDelay);
  for (const Ref<Node>& tooltip : Tooltips) {
    tooltip->ScaleTo(1, TooltipTurn);
    co_await Seconds(TooltipShown);
    tooltip->ScaleTo(0, TooltipTurn);
    co_await Seconds(TooltipTurn);
  }
  GetNode()->Destroy();
}

}  // namespace lobby
