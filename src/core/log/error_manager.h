// The error hub: reports to the remote log, opens the error popups and maps the back key.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "core/events/event_manager.h"
#include "core/prelude.h"

namespace core {

class LogRequests;

// One line of the remote log, with its secrets already masked.
struct LogRecord {
  std::string message;
  std::string details;
};

// Lives on the persistent node "ErrorPopup", beside the log handler.
class ErrorManager : public Component {
 public:
  struct Statics {
    Ref<core::LogRequests> LogRequests;
    bool IsNoConnectionPopupOpen = false;
    // Raised for every line, also for one that is dropped because there is no log handler yet.
    Signal<const LogRecord&> LogSent;
    Signal<const LogRecord&> ErrorSent;
  };
  static Statics& Shared();

  static void ClientLog(std::string_view msg, std::string_view stackTrace = "");
  static void ClientError(std::string_view msg, std::string_view stackTrace = "");
  static void MemoryUsageLog();
  // Creates "Prefabs/Popups/" + name on the scene's "Canvas".
  static Ref<Node> ShowPopup(std::string_view name);

  void OnCreate() override;
  void Start() override;
  void Update() override;

 private:
  void Subscribe();
  void ServerError(const EventPayload& msg);
  void HandleVexelLog(const LogLine& line);
  void LevelWasLoaded(const std::string& scene);
  void ShowNoConnection();
  void KeepNoConnectionShown();
  void ShowSomethingHappend();
  void ShowRestartPopup();
  void ReportPopup(std::string_view name) const;

  Ref<Node> NoConnectionPopup;
  bool IsServerErrorBeingHandled = false;
};

// Runs one step. When it throws, reports `message` as a client error, with `detailsPrefix` and the
// failure's text as details, and answers false.
bool Guard(std::string_view message, std::string_view detailsPrefix, std::invocable auto&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    ErrorManager::ClientError(message, std::string(detailsPrefix) + error.what());
    return false;
  }
}

// `Guard("Error in GameLogic.Start 1", [&] { ... });`
bool Guard(std::string_view message, std::invocable auto&& step) { return Guard(message, "", step); }

// "status: ..., res: ...", the details with which a bad reply is reported.
std::string ReplyDetails(std::string_view status, std::string_view res);

}  // namespace core
