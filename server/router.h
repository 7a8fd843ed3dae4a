// Leads each request to its endpoint, after checking who sent it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/accounts/account.h"
#include "server/request.h"

namespace server {

struct Backend;

// What an endpoint is handed. Reading a key that is missing or of the wrong kind refuses the request.
struct Call {
  Request request;
  // The body of a POST; an empty object for a GET.
  Json body;
  // The holder of the access token; empty at an open endpoint.
  std::string playerId;

  const std::string& Query(const std::string& key) const;
};

enum class Method { Get, Post };

// The reply of an endpoint that has nothing to say.
Json Done();

// An endpoint runs as one transaction: whatever it changed in accounts is stored when it returns, and
// dropped when it throws.
class Router {
 public:
  explicit Router(Backend& backend) : backend_(backend) {}

  // For anyone.
  void Open(Method method, std::string endpoint, std::function<Reply(const Call&)> answer);
  // For the holder of an access token, who must be the player that the request names.
  void Player(Method method, std::string endpoint, std::function<Reply(const Call&, Account&)> answer);
  // A player's GET that is asked again at every tick until it has news or its time is up.
  void LongPoll(std::string endpoint, std::function<std::optional<Json>(const Call&)> news);

  void Handle(const Request& request, Respond respond);
  void AnswerWaitingPolls();

 private:
  struct Route {
    Method method;
    std::string endpoint;
    bool needsToken;
    std::function<std::optional<Reply>(const Call&)> answer;
  };
  struct Waiting {
    const Route* route;
    Call call;
    DateTime until;
    Respond respond;
  };

  const Route& RouteOf(const Request& request) const;
  std::string Authenticate(const Call& call) const;
  std::optional<Reply> Guarded(const std::function<std::optional<Reply>()>& work);

  Backend& backend_;
  std::vector<Route> routes_;
  std::vector<Waiting> waiting_;
};

}  // namespace server
