#include "server/router.h"

#include <fmt/format.h>

#include "server/backend.h"

namespace server {
namespace {

// The client abandons a request after five seconds.
constexpr double LongPollSeconds = 2.5;
constexpr std::string_view Bearer = "Bearer ";

// What the request says under this key, in its query and in its body.
std::vector<std::string> ValuesNamed(const Call& call, const std::string& key) {
  std::vector<std::string> values;
  if (call.request.query.contains(key)) values.push_back(call.request.query.at(key));
  if (call.body.Has(key)) values.push_back(call.body.StringOr(key));
  return values;
}

}  // namespace

const std::string& Call::Query(const std::string& key) const {
  const auto found = request.query.find(key);
  if (found == request.query.end()) throw Refusal("The query lacks " + key);
  return found->second;
}

Json Done() { return Json::Object({{"status", true}}); }

void Router::Open(Method method, std::string endpoint, std::function<Reply(const Call&)> answer) {
  routes_.push_back({method, std::move(endpoint), false, std::move(answer)});
}

void Router::Player(Method method, std::string endpoint, std::function<Reply(const Call&, Account&)> answer) {
  routes_.push_back({method, std::move(endpoint), true, [this, answer](const Call& call) {
                       return answer(call, backend_.accounts.Edit(call.playerId));
                     }});
}

void Router::LongPoll(std::string endpoint, std::function<std::optional<Json>(const Call&)> news) {
  routes_.push_back({Method::Get, std::move(endpoint), true,
                     [news](const Call& call) { return std::optional<Reply>(news(call)); }});
}

void Router::Handle(const Request& request, Respond respond) {
  const Route* route = nullptr;
  Call call{request, Json::Object()};
  std::optional<Reply> reply = Guarded([&] {
    route = &RouteOf(request);
    if (request.body) call.body = Json::Parse(*request.body);
    if (route->needsToken) call.playerId = Authenticate(call);
    return route->answer(call);
  });

  if (reply) return respond(std::move(*reply));
  waiting_.push_back(
      {route, std::move(call), backend_.Now().AddSeconds(LongPollSeconds), std::move(respond)});
}

void Router::AnswerWaitingPolls() {
  for (Waiting& poll : std::exchange(waiting_, {})) {
    std::optional<Reply> reply = Guarded([&poll] { return poll.route->answer(poll.call); });
    if (!reply && backend_.Now() >= poll.until) reply = Json::Object({{"status", "poll"}});

    if (reply) {
      poll.respond(std::move(*reply));
    } else {
      waiting_.push_back(std::move(poll));
    }
  }
}

const Router::Route& Router::RouteOf(const Request& request) const {
  const Method method = request.body ? Method::Post : Method::Get;
  for (const Route& route : routes_) {
    if (route.method == method && IsAtEndpoint(request.path, route.endpoint)) return route;
  }
  throw Refusal("Not found", 404);
}

std::string Router::Authenticate(const Call& call) const {
  const Refusal unauthorized("Unauthorized", 401);
  const std::string& header = call.request.authorization;
  if (!header.starts_with(Bearer)) throw unauthorized;
  const std::optional<std::string> player =
      backend_.tokens.Holder(TokenKind::Access, header.substr(Bearer.size()));
  if (!player) throw unauthorized;

  for (const char* key : {"user", "userId", "id"}) {
    for (const std::string& named : ValuesNamed(call, key)) {
      if (named != *player) throw unauthorized;
    }
  }
  for (const std::string& token : ValuesNamed(call, "ref_token")) {
    if (backend_.tokens.Holder(TokenKind::Refresh, token) != player) throw unauthorized;
  }
  return *player;
}

std::optional<Reply> Router::Guarded(const std::function<std::optional<Reply>()>& work) {
  try {
    std::optional<Reply> reply;
    backend_.Atomically([&] { reply = work(); });
    return reply;
  } catch (const Refusal& refusal) {
    return Reply(refusal.status, refusal.what());
  } catch (const platform::JsonError& error) {
    return Reply(400, fmt::format("Malformed request: {}", error.what()));
  } catch (const std::exception& error) {
    fmt::print(stderr, "stand-in services: {}\n", error.what());
    return Reply(500, "something went wrong. see logs.");
  }
}

}  // namespace server
