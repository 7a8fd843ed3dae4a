/*
 * Counts down the frame time, sends a heartbeat when it runs out and starts the count again.
 * Leaving stores the time, and a return uses it to account for the absence.
 */
#include "core/events/heartbeat.h"

#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_prefs_names.h"

namespace core {
namespace {

constexpr double WaitingTime = 30;
// After a longer absence the old session is over, and the timer simply starts again.
constexpr double SessionMaxTime = 900;

void StoreLastHeartbeat() { Preferences::SetDateTime(PlayerPrefsNames::LastHeartbeat, LocalNow()); }

}  // namespace

REGISTER_COMPONENT(Heartbeat);

void Heartbeat::Start() {
  StoreLastHeartbeat();
  timeLeft = WaitingTime;
  isInitiated = true;
}

void Heartbeat::Update() {
  timeLeft -= FrameTime;
  if (timeLeft < 0) SendHeartBeat();
}

void Heartbeat::OnFocus(bool hasFocus) {
  if (!hasFocus || !isInitiated) return StoreLastHeartbeat();

  const std::optional<DateTime> last = Preferences::GetDateTime(PlayerPrefsNames::LastHeartbeat);
  // A clock set back gives 0 instead of a negative absence. After 12 seconds away 18 are left to
  // wait, 30 to 900 send at once, and 901 only restart the count.
  const double away = last ? std::max(0.0, LocalNow().SecondsSince(*last)) : 0;
  if (away > SessionMaxTime) {
    timeLeft = WaitingTime;
  } else if (away >= WaitingTime) {
    SendHeartBeat();
  } else {
    timeLeft = WaitingTime - away;
  }
}

void Heartbeat::SendHeartBeat() {
  // Without a token nothing is sent, but the count restarts all the same.
  if (!HttpRequestHelper::AccessToken().empty()) HttpRequestHelper::SendHeartBeat();
  timeLeft = WaitingTime;
  StoreLastHeartbeat();
  ErrorManager::MemoryUsageLog();
}

}  // namespace core
