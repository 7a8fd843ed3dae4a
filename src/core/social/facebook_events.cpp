/*
 * Activates the app on creation and on each resume, and forwards app events to the SDK. Both paths
 * first ask whether the SDK is initialized and otherwise start it, leaving the rest to a callback.
 * The named events all end in the two-argument LogEvent.
 */
#include "core/social/facebook_events.h"

#include "core/events/event_manager.h"
#include "core/session/player_stats.h"
#include "platform/sdk/social_network.h"

namespace core {
namespace {

SocialNetwork& Sdk() { return RunState<SocialNetwork>(); }

}  // namespace

REGISTER_COMPONENT(FacebookEvents);

void FacebookEvents::OnCreate() { CheckInitStatus(); }

void FacebookEvents::OnPause(bool isPaused) {
  if (!isPaused) CheckInitStatus();
}

void FacebookEvents::CheckInitStatus() {
  if (Sdk().IsInitialized()) return Sdk().ActivateApp();
  // Sets the flag and reads its old value in one step, so a resume during a running initialization
  // does not start another.
  if (std::exchange(isInitializing, true)) return;
  Sdk().Initialize({this, &FacebookEvents::OnInitialized});
}

void FacebookEvents::OnInitialized() {
  // Cleared on failure as well, which lets the next resume try again.
  isInitializing = false;
  if (Sdk().IsInitialized()) return Sdk().ActivateApp();
  EventManager::TriggerEvent(eventNames::ErrUnknown,
                             {"Failed to Initialize the Facebook SDK", "PlayerId: " + PlayerStats::Id()});
}

void FacebookEvents::LogEvent(std::string eventName, Json parameters) {
  if (Sdk().IsInitialized()) return Sdk().LogAppEvent(eventName, 1, parameters);

  EventManager::TriggerEvent(eventNames::ClientLog,
                             {"FB Is Not Initialized, but tried log event: " + eventName});
  // Captures copies, because the callback may run after this call has returned.
  const auto logNow = [eventName, parameters] {
    EventManager::TriggerEvent(eventNames::ClientLog, {"FB Initialized, trying to log event: " + eventName});
    Sdk().LogAppEvent(eventName, 1, parameters);
  };
  // The method is static and has no component of its own, so RunOwner() is the callback's owner.
  Sdk().Initialize({RunOwner(), logNow});
}

void FacebookEvents::LogEvent(std::string eventName) {
  LogEvent(std::move(eventName), Json::Object({{"UserId", PlayerStats::Id()}}));
}

void FacebookEvents::LogCustomEventEvent(std::string eventName, Json parameters) {
  LogEvent(std::move(eventName), std::move(parameters));
}

void FacebookEvents::LogAchievedLevelEvent(std::string level) {
  LogEvent("fb_mobile_level_achieved", Json::Object({{"fb_level", std::move(level)}}));
}

void FacebookEvents::LogCompletedTutorialEvent() { LogEvent("fb_mobile_tutorial_completion"); }

}  // namespace core
