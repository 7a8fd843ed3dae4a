/*
 * Puts a server and a client application in one process, joined by a direct network and driven by
 * a shared simulated clock. Pass advances that clock and steps the application frame by frame, and
 * SignIn and Click depend on it to let their effects happen. What comes back meanwhile reaches the
 * test through listeners: replies go into `answers`, counted events into `raised` and error
 * records into `errors`.
 */
#include "support/bare_core.h"

#include <cmath>

#include "app/settings.h"
#include "core/config/service_settings.h"
#include "core/log/log_requests.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scenes.h"
#include "core/session/player_stats.h"
#include "platform/sdk/analytics.h"
#include "platform/ui/input.h"
#include "server/services.h"

namespace support {

using namespace core;

namespace {

struct SilentAnalytics : Analytics {
  void CustomEvent(const std::string&, const Json&) override {}
};

}  // namespace

BareCoreTest::BareCoreTest() : clock(std::make_shared<SimulatedClock>(DateTime(2026, 3, 2, 12), 7200)) {
  const FilePath content = app::ProgramContentFolder().replace_filename("test-content");
  // The network keeps to these services, so they are made first. By the member order in the class
  // the application is also destroyed before the network, and the network before the services.
  services = std::make_unique<server::Services>(server::ServicesOptions{
      .dataFolder = folder.Path() / "server", .contentFolder = content, .clock = clock});
  network = std::make_shared<server::DirectNetwork>(*services);
  application = std::make_unique<Application>(ApplicationOptions{.dataFolder = folder.Path() / "client",
                                                                 .contentFolder = content,
                                                                 .scenes = Scenes::InBuildOrder(),
                                                                 .clock = clock,
                                                                 .network = network});
  ServiceSettings::Current() = ServiceSettings::Under(server::DirectNetwork::BaseUrl());
  Connect<Analytics>(std::make_shared<SilentAnalytics>());
  ErrorManager::Shared().ErrorSent.Add(
      {RunOwner(), [this](const LogRecord& error) { errors.push_back(error); }});

  persistent = Node::Create("DontDestroyCanvas");
  persistent->KeepAcrossScenes();
  const Ref<Node> hub = Node::Create("ErrorPopup", persistent);
  hub->Add<LogRequests>();
  hub->Add<ErrorManager>();
  Node::Create("Canvas");
  Pass(0.1);
}

BareCoreTest::~BareCoreTest() = default;

void BareCoreTest::Pass(double seconds) {
  // Rounding to the nearest frame keeps a quotient such as 2.9999 from losing a step. A span under
  // half a frame runs no step at all.
  for (long step = std::lround(seconds / FrameTime); step > 0; --step) {
    // The clock moves first, so that the step already sees the new time.
    clock->Advance(FrameTime);
    application->Step();
  }
}

void BareCoreTest::SignIn() {
  // Sends one request and returns the body of its reply as JSON. `answers` must be empty on entry,
  // because at(0) takes the oldest entry and the exchange drops the rest. If no reply comes within
  // 0.2 seconds, at(0) throws.
  const auto ask = [this](void (*request)(CallbackWithStatusFunction)) {
    request(Recorder());
    Pass(0.2);
    return Json::Parse(std::exchange(answers, {}).at(0).res);
  };
  const Json player = ask(HttpRequestHelper::CreateUser);
  PlayerStats::SetId(player["id"].AsString());
  PlayerStats::SetRefToken(player["ref_token"].AsString());
  HttpRequestHelper::SetAccessToken(ask(HttpRequestHelper::GetAccessToken)["accessToken"].AsString());
  // Forgets the sign-in's own requests, so that Sent counts what the test causes.
  network->ClearRequests();
}

CallbackWithStatusFunction BareCoreTest::Recorder() {
  return {RunOwner(), [this](const std::string& status, const std::string& res) {
            answers.push_back({status, res});
          }};
}

void BareCoreTest::Count(const std::string& eventName) {
  // The name is captured by copy, since the listener outlives the caller's string. An event that
  // was never raised has no entry in `raised`.
  EventManager::StartListening(eventName, {RunOwner(), [this, eventName] { ++raised[eventName]; }});
}

void BareCoreTest::Replies(const std::string& endpoint, const std::vector<std::string>& bodies) {
  for (const std::string& body : bodies) network->Script(endpoint, server::Fault::Answer(200, body));
  // The endless hang is scripted last, behind the bodies. With no bodies the endpoint hangs from
  // its first request.
  network->Script(endpoint, server::Fault::Hang(), server::DirectNetwork::Always);
}

int BareCoreTest::Sent(const std::string& endpoint) const {
  return static_cast<int>(network->RequestsTo(endpoint).size());
}

std::vector<std::string> BareCoreTest::Errors() const {
  std::vector<std::string> messages;
  for (const LogRecord& error : errors) messages.push_back(error.message);
  return messages;
}

void BareCoreTest::Click(std::string_view path) {
  // The place is worked out once, so the release lands where the press did even if the press moves
  // the control.
  const Vec2 place = Find(path)->WorldRect().Centre();
  Input::Press(place);
  Pass(0.05);
  Input::Release(place);
  Pass(0.05);
}

}  // namespace support
