// The request engine: sends requests, and resends, renews or holds them by fixed failure rules.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/base_helper.h"
#include "core/net/callbacks.h"

namespace core {

class BaseRequests : public Component {
 public:
  // Starts the watchdog. Called once.
  void Init(std::string url);

  // Each returns at once. `gaveUp` hears of a request that ends without its callback.
  void CreatePostRequest(std::string url, std::string data, CallbackWithStatusFunction cf,
                         Callback<> gaveUp = {});
  void CreateGetRequest(std::string url, CallbackWithStatusFunction cf, Callback<> gaveUp = {});
  // Without any headers: for buckets and other hosts.
  void CreateAssetRequest(std::string url, CallbackWithStatusFunction cf, Callback<> gaveUp = {});

 protected:
  // Sent once and forgotten: never watched, renewed or repeated.
  void CreateLogRequest(std::string url, std::string data);
  // The server's answer to a test, or 0 when none came within the budget.
  Task<int> ConnectionTest(double budgetSeconds);

  std::string baseUrl;

 private:
  // What a caller asked for; it outlives the replacement of a hung request.
  struct Call {
    std::string Url;
    std::optional<std::string> Data;
    // Whether it goes to the game server, and so carries its headers and the access token.
    bool IsAuthorized = false;
    CallbackWithStatusFunction CallBackFunc;
    Callback<> GaveUp;
    bool IsRenewal = false;
  };
  struct InternalRequest;
  using Request = std::shared_ptr<InternalRequest>;

  Request File(Call call);
  void Forget(const Request& req);
  void GiveUp(int responseCode, const Request& req);
  void Send(const Request& req);
  Routine CreateRequest(Request req);
  void RequestErrorHandling(int responseCode, const Request& req);
  void Handle500(const Request& req);
  void Handle401(const Request& req);
  void GetAccessTokenResult(const std::string& status, const std::string& res);
  void RenewalRefused(const Request& renewal);
  Routine TestConnectionThenRetry(int responseCode, Request req);
  void Retry(int responseCode, const Request& req);
  void WaitForConnection(const Request& req);
  void ConnectionIsBack();
  Routine CheckForHangRequests();
  void ReplaceHungRequest(const Request& req);

  // In flight, held for a token or waiting for the connection, oldest first.
  std::vector<Request> CurrentCalls;
  std::vector<Request> WaitingForAccessTokenCallId;
  int refusedRenewals = 0;
};

}  // namespace core
