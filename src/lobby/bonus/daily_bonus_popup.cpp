/*
 * Counts down to the stored due time, collects the daily bonus and replays the change of streak.
 * Start sets the timer, Update trades the countdown for the button at zero, and CollectDailyBonus
 * sends the request. DailyBonusCollected then stores the next bonus and credits the chips, with or
 * without a popup, and a popup that is still there animates the result and counts again.
 * Preferences and PlayerStats carry the state between these steps, so they must be written before
 * anything is shown. The derived class supplies the rules for after the reply.
 */
#include "lobby/bonus/daily_bonus_popup.h"

#include "core/config/version_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/notifications/notifications_manager.h"
#include "core/scenes/scenes.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/session/retentation_manager.h"
#include "core/sound/sound_manager.h"
#include "core/ui/timer.h"
#include "lobby/bonus/bonus_rules.h"
#include "lobby/bonus/due_times.h"
#include "lobby/bonus/shown_balance.h"

namespace lobby {
namespace {

constexpr int StreakDays = 5;

// A development build stores a short wait of its own, so the server's time is remembered apart.
struct LastDailyReply {
  // Holds the reply's own number, not a converted date, and stays 0 until a reply brings a
  // positive one.
  double nextDailyCollect = 0;
};

// A match with either the number remembered in the run state or the stored due time marks a
// repeat. A reply without a positive time has nothing to compare and counts as new.
bool IsAlreadyCounted(const CollectDailyBonusResponseModel& reply) {
  if (reply.nextDailyCollect <= 0) return false;
  return reply.nextDailyCollect == RunState<LastDailyReply>().nextDailyCollect ||
         IsStored(PlayerPrefsNames::DailyBonusTime, DailyDueTime(reply.nextDailyCollect));
}

void StoreNextBonus(const CollectDailyBonusResponseModel& reply, double developmentMinutes) {
  // Zero or negative values leave the stored ones alone, so a reply without a next amount or time
  // does not wipe the current countdown.
  if (reply.nextBonusAmount > 0) {
    Preferences::SetString(PlayerPrefsNames::DailyBonusAmount, std::to_string(reply.nextBonusAmount));
  }
  if (reply.nextDailyCollect > 0) {
    RunState<LastDailyReply>().nextDailyCollect = reply.nextDailyCollect;
    // With developmentMinutes at 0.5, a development build waits 30 seconds. The stored date then
    // differs from the reply's due time, so IsAlreadyCounted needs the remembered number to spot a
    // repeat.
    Preferences::SetDateTime(PlayerPrefsNames::DailyBonusTime, VersionManager::IsDevelopmentBuild()
                                                                   ? UtcNow().AddMinutes(developmentMinutes)
                                                                   : DailyDueTime(reply.nextDailyCollect));
    Preferences::SetDateTime(PlayerPrefsNames::DailyCollectedTime, UtcNow());
  }
}

// The lobby's button answers this event by reading the stored due time again, so StoreNextBonus
// has to run first.
void AnnounceCollect(const CollectDailyBonusResponseModel& reply) {
  EventManager::TriggerEvent(eventNames::DailyBonusCollected);
  ErrorManager::ClientLog("DailyBonus Collected", fmt::format("bonusAmount: {}", reply.bonusAmount));
}

}  // namespace

void DailyBonusSheet::Declare(Declaration& declare) {
  declare.Field("Overlay", Overlay);
  declare.Field("Container", Container);
  declare.Field("DaysOverlays", DaysOverlays);
  declare.Field("DaysText", DaysText);
  declare.Field("DailyCountDownObject", DailyCountDownObject);
  declare.Field("DailyCountDownText", DailyCountDownText);
  declare.Field("DailyTimer", DailyTimer);
  declare.Field("DailyCollectButton", DailyCollectButton);
  declare.Field("DailyCollectMessage", DailyCollectMessage);
  declare.Field("CoinsAnimation", CoinsAnimation);
  declare.Field("CustomGreenColor", CustomGreenColor);
  declare.Field("CustomBlueColor", CustomBlueColor);
  declare.Operation("CollectDailyBonus", this, &DailyBonusSheet::CollectDailyBonus);
}

void DailyBonusSheet::Start() {
  Overlay->FadeTo(0.75, 0.5);
  Container->SetWorldPosition({0, -2500});
  Container->MoveTo({0, -14}, 1);
  ResetDailyButton();
  ResetPopup();
}

void DailyBonusSheet::Update() {
  // The countdown node's active state doubles as the mode: once it is hidden, Update does nothing
  // until ResetDailyButton shows it again.
  if (!DailyCountDownObject->IsActive()) return;
  if (!DailyTimer->IsFinishCountdown()) return DailyCountDownText->SetText(DailyTimer->RemainingTime());
  DailyCountDownObject->SetActive(false);
  DailyCollectButton->SetActive(true);
  DailyCollectMessage->SetText(BonusReadyMessage());
}

void DailyBonusSheet::OnPause(bool isPaused) {
  // The remaining time is worked out afresh from the clock, so the time spent paused counts
  // towards the wait.
  if (!isPaused) DailyTimer->JustCount(SecondsUntil(PlayerPrefsNames::DailyBonusTime));
}

std::string DailyBonusSheet::BonusReadyMessage() const {
  // Text that is missing or is no number gives 0. A stored 5000 with a factor of 2 is announced as
  // 10000, while the credit itself comes from the reply's bonusAmount.
  const double amount =
      TryParseDouble(Preferences::GetString(PlayerPrefsNames::DailyBonusAmount)).value_or(0);
  return "Your $" + MyLogger::FormatNumBalance(amount * AnnouncedFactor()) + " Daily Bonus is ready";
}

std::string DailyBonusSheet::BonusWaitingMessage() {
  return PlayerStats::DailyBonusStreak() != 0 ? "Come back tomorrow for a BIGGER Daily Bonus"
                                              : "Come back tomorrow for your Daily Bonus";
}

// The countdown is shown even when the bonus is already due; the next Update finds the timer
// finished and puts the button in its place.
void DailyBonusSheet::ResetDailyButton() {
  DailyCountDownObject->SetActive(true);
  DailyCollectButton->SetActive(false);
  DailyTimer->JustCount(SecondsUntil(PlayerPrefsNames::DailyBonusTime));
  DailyCountDownText->SetText(DailyTimer->RemainingTime());
}

void DailyBonusSheet::ResetPopup() {
  ToggleDayOverlay(PlayerStats::DailyBonusStreak());
  DailyCollectMessage->SetText(BonusWaitingMessage());
  // Frees the guard in CollectDailyBonus. After a reply this comes last in AnimateNextDayChange,
  // when the button has long been hidden.
  IsCollecing = false;
}

// Lights the first `days` tiles: 3 turns tiles 0 to 2 green and leaves 3 and 4 blue, 0 clears the
// row and 5 fills it. Both lists need at least five entries, since at() throws beyond their end.
void DailyBonusSheet::ToggleDayOverlay(int days) {
  for (int day = 0; day < StreakDays; ++day) {
    DaysOverlays.at(day)->SetActive(day < days);
    DaysText.at(day)->SetColor(day < days ? CustomGreenColor : CustomBlueColor);
  }
}

// The rules are fetched now, because GetRules is virtual and needs a living popup, whereas the
// reply may arrive after it has gone. The reply handler keeps a copy.
void DailyBonusSheet::CollectDailyBonus() {
  // The first tap sets the flag and goes on; further taps end here until a failed reply or
  // ResetPopup clears it.
  if (std::exchange(IsCollecing, true)) return;
  // The request belongs to the run: the chips must arrive though the popup or the lobby has been left.
  const auto onReply = [popup = Ref(this), rules = GetRules()](const std::string& status,
                                                               const std::string& text) {
    if (!IsFailedRequest(status, text)) return DailyBonusCollected(popup, rules, text);
    // Nothing was collected, so the button takes another tap.
    ErrorManager::ClientLog("Daily Bonus Collection bad response", ReplyDetails(status, text));
    if (popup) popup->IsCollecing = false;
  };
  HttpRequestHelper::CollectDailyBonus({RunOwner(), onReply});
  OnRequested();
}

void DailyBonusSheet::DailyBonusCollected(const Ref<DailyBonusSheet>& popup, Rules rules,
                                          const std::string& text) {
  const auto reply = CollectDailyBonusResponseModel::FromJson(Json::Parse(text));
  // Has to be decided before StoreNextBonus, which overwrites both values that IsAlreadyCounted
  // compares. Afterwards any reply with a positive time would match itself and bring no chips.
  const bool isCredit = reply.error.empty() && !IsAlreadyCounted(reply);
  StoreNextBonus(reply, rules.developmentMinutes);
  // AnimateNextDayChange reads the streak from PlayerStats, so it is set before ShowReply.
  PlayerStats::SetDailyBonusStreak(reply.bonusStreak);
  if (isCredit) {
    PlayerStats::UpdateScore(reply.bonusAmount);
    CountBalanceUp(popup ? 2 : 0);
    if (popup) popup->Run(popup->PlayWinCoinsAnimation());
  }
  if (popup) popup->ShowReply(reply);
  NotificationsManager::CollectDailyBonusNotifications();
  // A lobby that has logged in since knows already.
  if (popup || isCredit) rules.afterReply(reply);
}

void DailyBonusSheet::ShowReply(const CollectDailyBonusResponseModel& reply) {
  Run(AnimateNextDayChange());
  // A streak of 0 is shown as a completed row: all five tiles light up for 1.5 seconds and then
  // clear. This routine is started second so that its full row replaces the empty one drawn by
  // AnimateNextDayChange.
  if (reply.bonusStreak == 0) Run(ShowLastBonusThenReset());
}

Routine DailyBonusSheet::PlayWinCoinsAnimation() {
  SoundManager::PlayLobbySound(LobbySounds::CollectHourlyBonus);
  CoinsAnimation->SetActive(true);
  SoundManager::PlayGeneralSound(GeneralSounds::Chips);
  co_await Seconds(3);
  CoinsAnimation->SetActive(false);
}

// Runs for about three seconds: the new streak first, then the restarted countdown while the old
// message fades, then the new message rising into place.
Routine DailyBonusSheet::AnimateNextDayChange() {
  ToggleDayOverlay(PlayerStats::DailyBonusStreak());
  co_await Seconds(1);

  ResetDailyButton();
  const Ref<Node> message = DailyCollectMessage->GetNode();
  // Remembered so that the message, put 60 lower for its entrance, ends exactly where it began.
  const Vec2 place = message->Position();
  DailyCollectMessage->FadeTo(0, 0.5);
  // The fade takes half of this second, so the text is replaced while it is invisible.
  co_await Seconds(1);

  DailyCollectMessage->SetText(BonusWaitingMessage());
  message->SetPosition(place - Vec2{0, 60});
  DailyCollectMessage->FadeTo(1, 1);
  message->MoveTo(place, 1);
  co_await Seconds(1);

  ResetPopup();
}

Routine DailyBonusSheet::ShowLastBonusThenReset() {
  ToggleDayOverlay(StreakDays);
  co_await Seconds(1.5);
  ToggleDayOverlay(0);
}

bool DailyBonusSheet::SlideOut() {
  // Only the first call returns true, which lets ClosePopup log and raise its event once.
  if (std::exchange(isClosing_, true)) return false;
  Overlay->FadeTo(0, 0.5);
  Overlay->SetTouchTarget(false);
  // Start's entrance move may still be running and would compete with the exit.
  KillTweensOf(Container);
  // The popup lives on until the four-second move completes, so a reply in that time still finds
  // it.
  Container->MoveTo({0, -10000}, 4).OnComplete({this, [this] { GetNode()->Destroy(); }});
  return true;
}

REGISTER_COMPONENT(DailyBonusPopup);

void DailyBonusPopup::Open() {
  Resources().LoadTemplate("Prefabs/DailyBonus").Create(Find("AdditionalObjects"))->SetName("DailyBonus");
  EventManager::TriggerEvent(eventNames::OpenDailyBonusPopup);
}

void DailyBonusPopup::Declare(Declaration& declare) {
  DailyBonusSheet::Declare(declare);
  declare.Field("CoinsAnimation540", CoinsAnimation540);
  declare.Operation("ClosePopup", this, &DailyBonusPopup::ClosePopup);
}

void DailyBonusPopup::Start() {
  ErrorManager::ClientLog("Daily popup open");
  // Chosen before a collect can happen, so the shared PlayWinCoinsAnimation needs no check of the
  // scene.
  if (Stage::SceneName() == Scenes::BingoLobby) CoinsAnimation = CoinsAnimation540;
  DailyBonusSheet::Start();
}

void DailyBonusPopup::ClosePopup() {
  if (!SlideOut()) return;
  ErrorManager::ClientLog("Daily popup closed");
  EventManager::TriggerEvent(eventNames::CloseDailyBonusPopup);
}

DailyBonusSheet::Rules DailyBonusPopup::GetRules() const {
  return {.developmentMinutes = 0.5, .afterReply = AnnounceCollect};
}

int DailyBonusPopup::AnnouncedFactor() const { return PromotionFactor("daily"); }

void DailyBonusPopup::OnRequested() { RetentationManager::TrackRetention(); }

}  // namespace lobby
