// Starts the social network's SDK and sends it app events.
#pragma once

#include <string>

#include "core/prelude.h"

namespace core {

class FacebookEvents : public Component {
 public:
  void OnCreate() override;
  void OnPause(bool isPaused) override;

  // Activates the app, initialising the SDK first if need be.
  void CheckInitStatus();

  // `parameters` is a JSON object. An event that comes before the SDK is ready is sent once it is.
  static void LogEvent(std::string eventName, Json parameters);
  // With "UserId" as its only parameter.
  static void LogEvent(std::string eventName);
  static void LogCustomEventEvent(std::string eventName, Json parameters);
  static void LogAchievedLevelEvent(std::string level);
  static void LogCompletedTutorialEvent();

 private:
  void OnInitialized();

  bool isInitializing = false;
};

}  // namespace core
