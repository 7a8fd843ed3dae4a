/*
 * Hands each event straight to the run's Analytics, without the build check that
 * MyLogger::VexelCustomEvent makes; the functions keep no state and need no order.
 */
#include "core/log/tutorial_analytics.h"

#include "platform/sdk/analytics.h"

namespace core::TutorialAnalytics {

void Start() { RunState<Analytics>().CustomEvent("tutorial_start"); }

void Step(int number) {
  RunState<Analytics>().CustomEvent("tutorial_step", Json::Object({{"step_index", number}}));
}

void Complete() { RunState<Analytics>().CustomEvent("tutorial_complete"); }

void TutorialGame(const std::string& name, const Json& parameters) {
  RunState<Analytics>().CustomEvent(name, parameters);
}

}  // namespace core::TutorialAnalytics
