/*
 * Carries exchanges from the simulated client to the services in the same process. Send only
 * queues an exchange; Pump does the work in three passes: it forwards what is new, ticks the
 * services, then delivers or fails what is ready and drops the finished. A fault is settled when
 * an exchange is forwarded and decides both whether the services are called and what Deliver makes
 * of their reply. Time comes from the services' clock, so delays and stalls end only when that
 * clock has moved and Pump is called again.
 */
#include "server/direct_network.h"

#include <algorithm>

#include "server/services.h"

namespace server {
namespace {

std::optional<Request> ToRequest(const platform::WebRequest& sent) {
  const std::string base = DirectNetwork::BaseUrl();
  if (!sent.url.starts_with(base)) return std::nullopt;

  Request request = Request::For(std::string_view(sent.url).substr(base.size()));
  request.body = sent.body;
  if (sent.headers.contains("Authorization")) request.authorization = sent.headers.at("Authorization");
  return request;
}

}  // namespace

Fault Fault::Answer(int status, std::string body) {
  return {.kind = Kind::Answer, .edit = [=](Reply& reply) { reply = Reply(status, body); }};
}

Fault Fault::Hang() { return {.kind = Kind::Hang}; }
Fault Fault::ConnectionFailure() { return {.kind = Kind::ConnectionFailure}; }
Fault Fault::LostReply() { return {.kind = Kind::LostReply}; }
Fault Fault::CutOff() { return {.kind = Kind::CutOff}; }
Fault Fault::Repeated() { return {.kind = Kind::Repeated}; }
Fault Fault::Delay(double seconds) { return {.delay = seconds}; }
Fault Fault::Edit(std::function<void(Reply&)> edit) { return {.edit = std::move(edit)}; }

Fault Fault::EditJson(std::function<void(Json&)> edit) {
  return Edit([edit](Reply& reply) {
    Json json = Json::ParseValue(reply.body);
    edit(json);
    reply.body = json.Dump();
  });
}

// One exchange on its way to the services and back.
struct DirectNetwork::Passage {
  // Passages are shared because the reply callback in Forward holds one too: an answer that comes
  // after the passage has left the queue still has a place to go.
  std::shared_ptr<platform::Exchange> exchange;
  bool isForwarded = false;
  Fault fault;
  DateTime arrival;
  std::optional<Reply> reply;

  bool IsFinished() const { return exchange->isDone || exchange->isAborted; }
};

void DirectNetwork::Send(std::shared_ptr<platform::Exchange> exchange) {
  // The request is copied first, since the next line moves the exchange away.
  requests_.push_back(exchange->request);
  passages_.push_back(std::make_shared<Passage>(Passage{std::move(exchange)}));
}

void DirectNetwork::Pump() {
  for (const auto& passage : passages_) {
    // While unreachable, a new exchange is not forwarded, and Deliver fails it in this same call,
    // so the services never hear of it.
    if (!passage->isForwarded && isReachable_) Forward(passage);
  }
  services_->Tick();
  for (const auto& passage : passages_) {
    if (!passage->IsFinished()) Deliver(*passage);
  }
  std::erase_if(passages_, [](const auto& passage) { return passage->IsFinished(); });
}

void DirectNetwork::Reconnect(Services& services) {
  services_ = &services;
  for (const auto& passage : passages_) {
    // Exchanges that already have a reply still deliver it, and those not yet forwarded go to the
    // new services.
    if (passage->isForwarded && !passage->reply) passage->fault = Fault::ConnectionFailure();
  }
}

void DirectNetwork::Script(std::string endpoint, Fault fault, int times) {
  scripts_.push_back({std::move(endpoint), std::move(fault), times});
}

std::vector<platform::WebRequest> DirectNetwork::RequestsTo(const std::string& endpoint) const {
  std::vector<platform::WebRequest> found;
  for (const platform::WebRequest& sent : requests_) {
    const std::optional<Request> request = ToRequest(sent);
    if (request && IsAtEndpoint(request->path, endpoint)) found.push_back(sent);
  }
  return found;
}

Fault DirectNetwork::TakeFault(const Request& request) {
  for (Scripted& script : scripts_) {
    if (script.timesLeft <= 0 || !IsAtEndpoint(request.path, script.endpoint)) continue;
    // Scripts are tried in the order given, and one that is used up stays in the list but is
    // passed over. With Hang scripted twice for "gameJoin", the third request falls to a later
    // script or to the fault source.
    --script.timesLeft;
    return script.fault;
  }
  return faultSource_ ? faultSource_(request) : Fault();
}

void DirectNetwork::Forward(const std::shared_ptr<Passage>& passage) {
  const std::optional<Request> request = ToRequest(passage->exchange->request);
  passage->isForwarded = true;
  // Without a request the fault is ConnectionFailure, which no branch below acts on, so `*request`
  // is read only when there is one.
  passage->fault = request ? TakeFault(*request) : Fault::ConnectionFailure();
  passage->arrival = services_->Now().AddSeconds(passage->fault.delay);

  const Fault::Kind kind = passage->fault.kind;
  // An empty reply to work on: the fault's edit replaces it with the scripted status and body in
  // Deliver.
  if (kind == Fault::Kind::Answer) passage->reply = Reply(200, "");
  // The first answer is dropped here; the second call below supplies the one that is delivered.
  if (kind == Fault::Kind::Repeated) services_->Handle(*request, [](const Reply&) {});
  if (kind == Fault::Kind::None || kind == Fault::Kind::LostReply || kind == Fault::Kind::CutOff ||
      kind == Fault::Kind::Repeated) {
    services_->Handle(*request, [passage](Reply reply) { passage->reply = std::move(reply); });
  }
}

void DirectNetwork::Deliver(Passage& passage) const {
  if (!isReachable_ || passage.fault.kind == Fault::Kind::ConnectionFailure) {
    return passage.exchange->Fail("Could not connect to server");
  }
  const bool isSilent = !passage.reply || passage.fault.kind == Fault::Kind::LostReply ||
                        passage.fault.kind == Fault::Kind::Hang;
  if (isSilent) {
    if (services_->Now().SecondsSince(passage.arrival) >= platform::StalledSeconds)
      passage.exchange->Fail("Operation too slow");
    return;
  }
  if (passage.fault.delay > 0 && services_->Now() < passage.arrival) return;
  // Tested after the silence check, so the connection breaks only once the services have answered.
  if (passage.fault.kind == Fault::Kind::CutOff) return passage.exchange->Fail("Connection cut off");

  if (passage.fault.edit) passage.fault.edit(*passage.reply);
  passage.exchange->Finish(passage.reply->status, std::move(passage.reply->body));
}

}  // namespace server
