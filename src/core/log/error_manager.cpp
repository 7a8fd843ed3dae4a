/*
 * Sends messages and errors to the remote log, raises signals for them, and opens popups when the
 * event bus or the engine's log tells of trouble. The static calls mask the text, hand it to the
 * log handler and then raise LogSent or ErrorSent. OnCreate finds that handler and subscribes the
 * component, so nothing reaches the remote log before it has run. The handler and the
 * no-connection flag belong to the run, while the popup on show and the guard against repeated
 * errors belong to the component.
 */
#include "core/log/error_manager.h"

#include "core/log/log_requests.h"
#include "core/log/my_logger.h"
#include "core/log/secrets.h"
#include "core/scenes/scenes.h"
#include "platform/io/device.h"

namespace core {
namespace {

// Reporting never fails towards the one who reports.
void WithLogHandler(const std::function<void(LogRequests&)>& post) {
  const Ref<LogRequests> handler = ErrorManager::Shared().LogRequests;
  if (!handler) return;
  try {
    post(*handler);
  } catch (const std::exception& error) {
    // Goes to the engine's log as a warning and not through ClientError, which would come back to
    // the same failing handler.
    EngineLog::Warning(fmt::format("A log record was dropped: {}", error.what()));
  }
}

// Events may carry fewer elements than are read: with one element, index 1 gives an empty text.
std::string_view ElementOrEmpty(const EventPayload& payload, size_t index) {
  return index < payload.size() ? std::string_view(payload[index]) : "";
}

// The prefix is case-sensitive: "room3" counts as a table, "Room3" does not.
bool IsAtCardTable() { return Stage::SceneName() == Scenes::Game || Stage::SceneName().starts_with("room"); }

}  // namespace

REGISTER_COMPONENT(ErrorManager);

ErrorManager::Statics& ErrorManager::Shared() { return RunState<Statics>(); }

void ErrorManager::ClientLog(std::string_view msg, std::string_view stackTrace) {
  // Masked once and before use, so the handler and the listeners of LogSent get the same masked
  // text.
  const LogRecord record{MaskSecrets(msg), MaskSecrets(stackTrace)};
  WithLogHandler([&](LogRequests& handler) { handler.Log(record); });
  Shared().LogSent.Raise(record);
}

void ErrorManager::ClientError(std::string_view msg, std::string_view stackTrace) {
  const LogRecord record{MaskSecrets(msg), MaskSecrets(stackTrace)};
  WithLogHandler([&](LogRequests& handler) { handler.Error(record); });
  Shared().ErrorSent.Raise(record);
}

void ErrorManager::MemoryUsageLog() {
  WithLogHandler([](LogRequests& handler) { handler.MemoryUsageLog(); });
}

Ref<Node> ErrorManager::ShowPopup(std::string_view name) {
  // ShowPopup("ExitGame") loads "Prefabs/Popups/ExitGame". The new node hangs under the scene's
  // Canvas and so does not outlive the scene.
  return Resources().LoadTemplate(fmt::format("Prefabs/Popups/{}", name)).Create(Find("Canvas"));
}

// Before any Start, so that what the first scene's other components report is heard.
void ErrorManager::OnCreate() {
  EngineLog::SetFilter(MaskSecrets);
  Shared().LogRequests = Get<LogRequests>();
  Subscribe();
  LogWritten().Add({this, &ErrorManager::HandleVexelLog});
  Stage::SceneLoaded().Add({this, &ErrorManager::LevelWasLoaded});
}

void ErrorManager::Start() {
  ClientLog("App Started", Device::NetworkReachabilityName());
  MyLogger::VexelCustomEvent("App Started");
}

// At a card table the back key acts as a click on the menu button, and does nothing when there is
// none. Elsewhere it opens the exit popup.
void ErrorManager::Update() {
  if (!IsBackKeyPressed()) return;
  if (!IsAtCardTable()) {
    ShowPopup("ExitGame");
  } else if (const Ref<Button> menu = Find<Button>("MenuButton")) {
    menu->Click();
  }
}

// Once is enough, since the hub and the bus both last for the run.
void ErrorManager::Subscribe() {
  for (const auto* name : {eventNames::Err500, eventNames::ErrUnknown, eventNames::ErrInternal}) {
    EventManager::StartListening(name, {this, &ErrorManager::ServerError});
  }
  const auto log = [](const EventPayload& msg) { ClientLog(ElementOrEmpty(msg, 0), ElementOrEmpty(msg, 1)); };
  // Just lowers the flag, so that KeepNoConnectionShown stops putting the popup back; it does not
  // close one that is open.
  const auto connectionIsBack = [] { Shared().IsNoConnectionPopupOpen = false; };
  EventManager::StartListening(eventNames::ClientLog, {this, log});
  EventManager::StartListening(eventNames::ErrConnection, {this, &ErrorManager::ShowNoConnection});
  EventManager::StartListening(eventNames::ConnectionIsBack, {this, connectionIsBack});
  EventManager::StartListening(eventNames::Oops, {this, &ErrorManager::ShowSomethingHappend});
  EventManager::StartListening(eventNames::Restart, {this, &ErrorManager::ShowRestartPopup});
}

void ErrorManager::ServerError(const EventPayload& msg) {
  // Reporting an error may itself log an exception, which HandleVexelLog would bring back here.
  // The flag breaks that circle by dropping the inner error.
  if (std::exchange(IsServerErrorBeingHandled, true)) return;
  ClientError(ElementOrEmpty(msg, 0), ElementOrEmpty(msg, 1));
  IsServerErrorBeingHandled = false;
}

void ErrorManager::HandleVexelLog(const LogLine& line) {
  // Other kinds are left alone, among them the warning that WithLogHandler writes.
  if (line.kind == LogKind::Exception) ServerError({line.message, line.trace});
}

// The overlay goes with its scene, but only it can release the requests that wait for the connection.
void ErrorManager::LevelWasLoaded(const std::string&) {
  // Lets errors through again if an exception in ServerError left the flag set.
  IsServerErrorBeingHandled = false;
  After(0, [this] { KeepNoConnectionShown(); });
}

void ErrorManager::ShowNoConnection() {
  ReportPopup("NoConnection");
  // Must be set before the next call, which opens a popup only while the flag is up.
  Shared().IsNoConnectionPopupOpen = true;
  KeepNoConnectionShown();
}

void ErrorManager::KeepNoConnectionShown() {
  // A popup that is being destroyed counts as gone, so its replacement is made at once. One still
  // on show is kept, so repeated connection errors do not stack popups.
  const bool isShown = NoConnectionPopup && !NoConnectionPopup->IsBeingDestroyed();
  if (Shared().IsNoConnectionPopupOpen && !isShown) NoConnectionPopup = ShowPopup("NoConnection");
}

void ErrorManager::ShowSomethingHappend() {
  // Reported before the popup is created, so the record exists even if creating it fails.
  ReportPopup("SomethingHappend");
  ShowPopup("SomethingHappend");
}

void ErrorManager::ShowRestartPopup() {
  ReportPopup("RestartOnError");
  ShowPopup("RestartOnError");
}

void ErrorManager::ReportPopup(std::string_view name) const {
  ClientError(fmt::format("ShowPopup {}", name), GetNode()->Name());
}

std::string ReplyDetails(std::string_view status, std::string_view res) {
  return fmt::format("status: {}, res: {}", status, res);
}

}  // namespace core
