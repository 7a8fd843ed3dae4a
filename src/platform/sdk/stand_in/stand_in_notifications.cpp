/*
 * Keeps a saved schedule by identifier and shows what falls due as a banner inside the game.
 * Initialize starts one routine that looks at the clock, takes the latest due entry off the
 * schedule, shows it and waits a second before looking again. Changes to the schedule are saved as
 * they are made, so that entries that fell due between runs are found by the first look of the
 * next.
 */
#include "platform/sdk/stand_in/stand_in_notifications.h"

#include <cmath>

#include "platform/assets/bundle.h"
#include "platform/audio/audio_player.h"
#include "platform/run/environment.h"
#include "platform/sdk/stand_in/sdk_sheet.h"
#include "platform/sdk/stand_in/sdk_storage.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

constexpr std::string_view StateName = "notifications";
constexpr double BannerSeconds = 5;

Json ToJson(const ScheduledNotification& entry) {
  const Notification& notification = entry.notification;
  Json payload = Json::Object();
  for (const auto& [key, value] : notification.payload) payload.Set(key, value);
  return Json::Object({{"id", notification.id},
                       {"title", notification.title},
                       {"message", notification.message},
                       {"payload", payload},
                       {"profile", notification.profile},
                       {"badge", notification.badge},
                       {"localTime", entry.localTime.ToString()},
                       {"repeatSeconds", entry.repeatSeconds}});
}

ScheduledNotification FromJson(const Json& json) {
  Notification notification{.id = json["id"].AsInt(),
                            .title = json["title"].AsString(),
                            .message = json["message"].AsString(),
                            .profile = json["profile"].AsString(),
                            .badge = json["badge"].AsInt()};
  for (const auto& [key, value] : json["payload"].Members()) notification.payload[key] = value.AsString();
  const auto localTime = DateTime::TryParse(json["localTime"].AsString());
  // LoadSdkState catches this and logs it, and the rest of the saved schedule is not read.
  if (!localTime) throw JsonError("A notification's time is malformed");
  return {notification, *localTime, json["repeatSeconds"].AsInt()};
}

// Repeats that were missed are passed over.
DateTime FirstRepeatAfter(const ScheduledNotification& entry, DateTime now) {
  // Repeating every 60 seconds from 12:00:00, at 12:02:30 this gives floor(2.5) + 1 = 3 repeats,
  // so 12:03:00. At exactly 12:02:00 it is 12:03:00 too: the result is later than now, which
  // TakeLatestDue relies on. The interval must be above zero.
  const double repeats = std::floor(now.SecondsSince(entry.localTime) / entry.repeatSeconds) + 1;
  return entry.localTime.AddSeconds(repeats * entry.repeatSeconds);
}

}  // namespace

StandInNotifications::StandInNotifications() {
  LoadSdkState(StateName, [this](const Json& state) {
    // The right side is evaluated first, so an entry that throws leaves no blank one behind in the
    // schedule.
    for (const Json& item : state["schedule"].Items()) schedule_[item["id"].AsInt()] = FromJson(item);
  });
}

void StandInNotifications::Initialize() {
  // A second call must not start a second watcher beside the first.
  if (!watch_.IsRunning()) watch_ = RunFor(this, WatchTheClock());
}

void StandInNotifications::Schedule(const Notification& notification, DateTime localTime, int repeatSeconds) {
  if (!isEnabled_) return;
  // Cancelling also removes an earlier entry with the same identifier, which this one was to
  // replace. A repeating entry may start in the past: the next look finds it due and moves it on.
  if (repeatSeconds <= 0 && localTime < LocalNow()) return Cancel(notification.id);
  schedule_[notification.id] = {notification, localTime, repeatSeconds};
  Save();
}

void StandInNotifications::Cancel(int id) {
  if (schedule_.erase(id) > 0) Save();
}

void StandInNotifications::CancelAll() {
  schedule_.clear();
  Save();
}

std::vector<ScheduledNotification> StandInNotifications::Scheduled() const {
  std::vector<ScheduledNotification> all;
  for (const auto& [id, entry] : schedule_) all.push_back(entry);
  return all;
}

// The first look is taken at once, before the game replaces what fell due while it was closed.
Routine StandInNotifications::WatchTheClock() {
  while (true) {
    const std::optional<Notification> due = TakeLatestDue();
    co_await NextFrame();
    // The entry is already off the schedule, or moved to its next repeat, so what falls due while
    // disabled is passed over and not shown later. Waiting for the banner keeps two from showing
    // at once.
    if (due && isEnabled_) co_await ShowBanner(*due);
    co_await Seconds(1);
  }
}

// After a long absence many are due, and a parade of banners would be in the player's way.
std::optional<Notification> StandInNotifications::TakeLatestDue() {
  const DateTime now = LocalNow();
  std::optional<ScheduledNotification> latest;
  for (auto& [id, entry] : schedule_) {
    if (entry.localTime > now) continue;
    // With entries due at 8:00, 9:00 and 10:00, only the one of 10:00 is shown. It is copied
    // before its time moves on, so that the comparison uses the time it was due.
    if (!latest || entry.localTime > latest->localTime) latest = entry;
    if (entry.repeatSeconds > 0) entry.localTime = FirstRepeatAfter(entry, now);
  }
  if (!latest) return std::nullopt;

  // Due repeats have just been moved past now, so what is left at or before it fires once and is
  // finished. The same reading of the clock serves both passes; with a later one, an entry could
  // be erased without having been considered.
  std::erase_if(schedule_, [now](const auto& item) { return item.second.localTime <= now; });
  Save();
  return latest->notification;
}

Routine StandInNotifications::ShowBanner(Notification notification) {
  const Ref<SdkSheet> banner = SdkSheet::Open("NotificationBanner");
  banner->Title->SetText(notification.title);
  banner->Detail->SetText(notification.message);
  // An unanswered banner counts as declined, which lets the wait below end and the watcher go on.
  banner->After(BannerSeconds, [banner] { banner->Decline(); });
  if (const AudioClip sound = Resources().LoadClip("Sdk/Sounds/" + notification.profile)) PlaySound(sound);
  if (notification.badge >= 0) SetBadge(notification.badge);

  const bool isTapped = co_await AnswerTo(banner);
  if (isTapped) Clicked.Raise(notification);
}

void StandInNotifications::Save() const {
  Json schedule = Json::Array();
  for (const auto& [id, entry] : schedule_) schedule.Add(ToJson(entry));
  SaveSdkState(StateName, Json::Object({{"schedule", schedule}}));
}

}  // namespace platform
