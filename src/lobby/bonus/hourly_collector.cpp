/*
 * Requests the hourly bonus and applies the reply to the run's state, then to whichever collector
 * is present. RequestBonus lets one request out at a time; BonusCollected is static, stores the
 * next due time, credits the chips and calls ShowCollected. HourlyBonusCollectHandler passes the
 * result on through its fields and an event.
 */
#include "lobby/bonus/hourly_collector.h"

#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/notifications/notifications_manager.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "core/session/retentation_manager.h"
#include "lobby/bonus/bonus_rules.h"
#include "lobby/bonus/due_times.h"

namespace lobby {
namespace {

void StoreNextBonus(const CollectBonusModel& reply) {
  // A count of 0 is valid and is stored; a negative one leaves the current count.
  if (reply.bonusCount >= 0) PlayerStats::Current().HourlyBonusCount = reply.bonusCount;
  if (reply.nextCollect <= 0) return;
  Preferences::SetDateTime(HourlyEndKey, HourlyDueTime(reply.nextCollect));
  Preferences::SetDateTime(HourlyStartKey, UtcNow());
  NotificationsManager::CollectedHourlyBonusNotifications();
}

}  // namespace

void HourlyCollector::RequestBonus() {
  if (std::exchange(IsCollecting, true)) return;
  ErrorManager::ClientLog("HourlyButtonPressed");
  HttpRequestHelper::CollectHourlyBonusEvent({RunOwner(), BonusCollected});
}

void HourlyCollector::BonusCollected(const std::string& status, const std::string& text) {
  const auto collector = FindAny<HourlyCollector>();
  // A collector created after the request has its flag unset, so the reply is not awaited there
  // and a failure does not load the splash scene.
  const bool isAwaited = collector && std::exchange(collector->IsCollecting, false);
  // A player who has moved on, perhaps to a table, is not sent back for it.
  const auto fail = [isAwaited](std::string_view message, std::string_view details) {
    ErrorManager::ClientError(message, details);
    if (isAwaited) SceneLoader::LoadSplashScene();
  };
  if (IsFailedRequest(status, text)) {
    return fail("Hourly Bonus Collection bad response", ReplyDetails(status, text));
  }

  const auto reply = CollectBonusModel::FromJson(Json::Parse(text));
  // Compared before StoreNextBonus writes the same key; afterwards each reply with a positive time
  // would look old and bring no chips.
  const bool isOldNews = reply.nextCollect > 0 && IsStored(HourlyEndKey, HourlyDueTime(reply.nextCollect));
  StoreNextBonus(reply);
  if (!reply.error.empty()) return fail("Hourly Bonus Error", reply.ToString());

  if (!isOldNews) PlayerStats::UpdateScore(reply.bonusAmount);
  // A repeated reply brings no chips but is still shown if the collector is waiting for it.
  if (collector && (isAwaited || !isOldNews)) collector->ShowCollected(reply);
  ErrorManager::ClientLog("Hourly Bonus Collected", reply.ToString());
  RetentationManager::TrackRetention();
}

REGISTER_COMPONENT(HourlyBonusCollectHandler);

// Ahead of every Start, since the widget reads the flag in its own.
void HourlyBonusCollectHandler::OnCreate() {
  IsSuperBonusTime = IsSuperBonusNext(PlayerStats::Current().HourlyBonusCount);
}

int HourlyBonusCollectHandler::CurrentBonusAmount() {
  const PlayerStats& player = PlayerStats::Current();
  // The cast drops the fraction: 1.5 times 1001 gives 1501.
  return static_cast<int>(player.Tier.HourlyBonusMultiplier * player.HourlyBonus);
}

void HourlyBonusCollectHandler::ShowCollected(const CollectBonusModel& reply) {
  LastBonusAmount = reply.bonusAmount;
  PlayerStats::Current().HourlyBonus = reply.nextBonusAmount;
  IsSuperBonusTime = reply.isNextBonusIsSuper;
  // Raised last, so that listeners find the amount, the next bonus and the flag already updated.
  EventManager::TriggerEvent(eventNames::HourlyBonusCollected);
}

}  // namespace lobby
