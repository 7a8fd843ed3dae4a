/*
 * Files each request except log posts in CurrentCalls, sends it from a coroutine and takes it off
 * the list when it ends. A 200 goes to the callback; other codes lead to a resend after a 500, a
 * new access token after a 401, or a connection test before a retry. Meanwhile a watchdog goes
 * through the list every second and replaces transfers that hang. IsDisposed keeps a request that
 * has left the list from being called back or sent again.
 */
#include "core/net/base_requests.h"

#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"
#include "platform/io/device.h"

namespace core {
namespace {

constexpr double MaximumCallTime = 5;
constexpr double ConnectionTestBudget = 2;
constexpr int ConnectionTests = 3;
constexpr int ConnectionTestsOnSplash = 7;
constexpr int RetriesAfterGoodTest = 2;
constexpr int MostRenewals = 3;
constexpr int NotCounted = -1;

Headers PostHeaders() {
  return {{"Content-Type", "application/json;charset=UTF-8"},
          {"Accept", "application/json, text/plain, */*"},
          {"Accept-Encoding", "gzip, deflate"}};
}

// Made for each send, so that a repeated request carries the renewed token.
Headers GameServerHeaders(bool isPost) {
  Headers headers = isPost ? PostHeaders() : Headers();
  headers["Authorization"] = "Bearer " + HttpRequestHelper::AccessToken();
  return headers;
}

// How many more times a request is sent after a 500 with this body.
int ResendsLeftAfter500(std::string_view body, int before) {
  // An ordinary 500 allows three resends, counted 3, 2, 1 and then 0; this body allows one,
  // counted 1 and then 0. When it follows another kind of 500, it ends the resends at once.
  if (body == "something went wrong. see logs.") return before == NotCounted ? 1 : 0;
  return before == NotCounted ? 3 : before - 1;
}

Routine Deliver(Transfer transfer) { co_await transfer; }

}  // namespace

// A Call together with the state of its sending. The counters are separate: RetryCounter is for
// retries after a good connection test, Retry500Count for resends after a 500, Renewals for 401s.
// NotCounted tells a request that has not failed yet from one with 0 left.
struct BaseRequests::InternalRequest : Call {
  Transfer Www;
  // In game time, which a change of the device's clock leaves alone.
  double StartTime = 0;
  int RetryCounter = NotCounted;
  int Retry500Count = NotCounted;
  int Renewals = 0;
  bool IsWaitingConnection = false;
  // Whatever still comes of it is dropped.
  bool IsDisposed = false;

  bool IsHung() const {
    // A request that is held, being tested or waiting has no transfer or a finished one, so it
    // never counts as hung. Bundle downloads may rightly outlast the limit.
    return Www && !Www.IsDone() && RunSeconds() - StartTime > MaximumCallTime &&
           !Contains(Url, "AssetBundle");
  }
};

void BaseRequests::Init(std::string url) {
  baseUrl = std::move(url);
  Run(CheckForHangRequests());
}

void BaseRequests::CreatePostRequest(std::string url, std::string data, CallbackWithStatusFunction cf,
                                     Callback<> gaveUp) {
  Send(File({.Url = std::move(url),
             .Data = std::move(data),
             .IsAuthorized = true,
             .CallBackFunc = std::move(cf),
             .GaveUp = std::move(gaveUp)}));
}

void BaseRequests::CreateGetRequest(std::string url, CallbackWithStatusFunction cf, Callback<> gaveUp) {
  Send(File({.Url = std::move(url),
             .IsAuthorized = true,
             .CallBackFunc = std::move(cf),
             .GaveUp = std::move(gaveUp)}));
}

void BaseRequests::CreateAssetRequest(std::string url, CallbackWithStatusFunction cf, Callback<> gaveUp) {
  Send(File({.Url = std::move(url), .CallBackFunc = std::move(cf), .GaveUp = std::move(gaveUp)}));
}

void BaseRequests::CreateLogRequest(std::string url, std::string data) {
  Run(Deliver(Transfer::Send({std::move(url), std::move(data), PostHeaders()})));
}

BaseRequests::Request BaseRequests::File(Call call) {
  return CurrentCalls.emplace_back(std::make_shared<InternalRequest>(InternalRequest{std::move(call)}));
}

// Loops that may end requests walk a copy of CurrentCalls, because this shifts its elements under
// any iterator or reference into it.
void BaseRequests::Forget(const Request& req) {
  req->IsDisposed = true;
  std::erase(CurrentCalls, req);
}

void BaseRequests::GiveUp(int responseCode, const Request& req) {
  Forget(req);
  EventManager::TriggerEvent(eventNames::ErrUnknown, {req->Url, std::to_string(responseCode)});
  req->GaveUp();
}

void BaseRequests::Send(const Request& req) {
  if (!req->IsDisposed) Run(CreateRequest(req));
}

Routine BaseRequests::CreateRequest(Request req) {
  req->Www = Transfer::Send(
      {req->Url, req->Data, req->IsAuthorized ? GameServerHeaders(req->Data.has_value()) : Headers()});
  req->StartTime = RunSeconds();
  const Transfer www = req->Www;
  co_await www;

  const int code = BaseHelper::GetResponseCode(www);
  if (code != 200) ErrorManager::ClientLog(fmt::format("responseCode == {}", code), req->Url);
  // A request replaced by the watchdog stops here: its copy answers the caller, and going on would
  // call back twice.
  if (req->IsDisposed) co_return;

  if (code == 200) {
    Forget(req);
    req->CallBackFunc(www.Error(), www.Body());
    co_return;
  }
  // Changed before the error handling, so that the resends already go to the second host. The new
  // address no longer matches, so this happens once.
  if (req->Url == HttpRequestHelper::GeoDataUrl()) req->Url = HttpRequestHelper::SecondaryGeoDataUrl();
  RequestErrorHandling(code, req);
}

void BaseRequests::RequestErrorHandling(int responseCode, const Request& req) {
  if (Contains(req->Url, "matcherEvent")) {
    ErrorManager::ClientLog(fmt::format("matcherEvent error handling {}", responseCode));
  }
  MyLogger::Debug("RequestErrorHandling: " + req->Url);

  if (responseCode == 500) {
    Handle500(req);
  } else if (responseCode == 401 && req->IsAuthorized) {
    Handle401(req);
  } else {
    // A code of 0 comes here, and so does a 401 to a request that carried no token, which a
    // renewal could not help.
    Run(TestConnectionThenRetry(responseCode, req));
  }
}

void BaseRequests::Handle500(const Request& req) {
  const std::string body = req->Www.Body();
  req->Retry500Count = ResendsLeftAfter500(body, req->Retry500Count);
  if (req->Retry500Count > 0) return Send(req);

  Forget(req);
  EventManager::TriggerEvent(eventNames::Err500, {ReplaceAll(req->Url, baseUrl, "")});
  // The body serves as the status. Even if it is empty, the empty text still makes IsFailedRequest
  // report a failure.
  req->CallBackFunc(body, "");
}

void BaseRequests::Handle401(const Request& req) {
  if (req->IsRenewal) return RenewalRefused(req);
  // A request that no fresh token satisfies would otherwise go round for ever.
  if (++req->Renewals > MostRenewals) return GiveUp(401, req);

  // Every request held here files a renewal of its own, and the first to succeed sends all that
  // are held. The renewal is marked as authorized so that a 401 to it comes back to this method
  // and counts as a refusal.
  WaitingForAccessTokenCallId.push_back(req);
  Send(File({.Url = HttpRequestHelper::AccessTokenUrl(),
             .IsAuthorized = true,
             .CallBackFunc = {this, &BaseRequests::GetAccessTokenResult},
             .IsRenewal = true}));
}

void BaseRequests::GetAccessTokenResult(const std::string& status, const std::string& res) {
  if (IsFailedOrNull(status, res)) return;
  // The token must be stored before the held requests are sent, since their headers are made from
  // it at that moment.
  HttpRequestHelper::SetAccessToken(Json::Parse(res)["accessToken"].AsString());
  refusedRenewals = 0;
  for (const Request& held : std::exchange(WaitingForAccessTokenCallId, {})) Send(held);
}

// The session is over after the last refusal, so nothing that waited for it may be sent in the next one.
void BaseRequests::RenewalRefused(const Request& renewal) {
  // The count is shared by all renewals until one succeeds. The first two refusals send the
  // renewal again, and the third ends the session.
  if (++refusedRenewals < MostRenewals) return Send(renewal);

  refusedRenewals = 0;
  for (const Request& held : std::exchange(WaitingForAccessTokenCallId, {})) Forget(held);
  for (const Request& req : std::vector(CurrentCalls)) {
    if (req->IsRenewal) Forget(req);
  }
  EventManager::TriggerEvent(eventNames::Restart);
}

// Makes up to three tests of about two seconds each, or seven on the splash screen, so a silent
// network is noticed after some 6 or 14 seconds. The first 200 leads to Retry; without one the
// request waits for ConnectionIsBack.
Routine BaseRequests::TestConnectionThenRetry(int responseCode, Request req) {
  const int tests = SceneLoader::IsInSplash() ? ConnectionTestsOnSplash : ConnectionTests;
  for (int test = 1; test <= tests; ++test) {
    ErrorManager::ClientLog(fmt::format("ConnectionTest {}: {}", test, req->Url),
                            fmt::format("RetryCounter: {}, Connectivity:{}", req->RetryCounter,
                                        Device::NetworkReachabilityName()));
    const int result = co_await ConnectionTest(ConnectionTestBudget);
    if (result == 200) {
      Retry(responseCode, req);
      co_return;
    }
  }
  WaitForConnection(req);
}

Task<int> BaseRequests::ConnectionTest(double budgetSeconds) {
  const Transfer test =
      Transfer::Send({baseUrl + "debug/testConnection", std::nullopt, GameServerHeaders(false)});
  // Polled frame by frame, since awaiting the transfer itself could outlast the budget.
  const double deadline = RunSeconds() + budgetSeconds;
  while (!test.IsDone() && RunSeconds() <= deadline) co_await EndOfFrame();
  co_return test.IsDone() ? BaseHelper::GetResponseCode(test) : 0;
}

void BaseRequests::Retry(int responseCode, const Request& req) {
  ErrorManager::ClientLog("ConnectionTest passed: " + req->Url);
  // The counter goes 2, 1, 0 over two resends, and the next failure after a good test gives the
  // request up. ConnectionIsBack starts the count anew.
  if (req->RetryCounter == NotCounted) req->RetryCounter = RetriesAfterGoodTest;
  if (req->RetryCounter <= 0) return GiveUp(responseCode, req);

  --req->RetryCounter;
  ErrorManager::ClientLog(fmt::format("Retrying request: {}, RetryCounter: {}", req->Url, req->RetryCounter));
  Send(req);
}

void BaseRequests::WaitForConnection(const Request& req) {
  req->IsWaitingConnection = true;
  MyLogger::Debug("ConnectionTest failed: " + req->Url);
  // Several requests may wait at once. Removing the listener first leaves a single registration,
  // which serves them all.
  EventManager::StopListening(eventNames::ConnectionIsBack, this);
  EventManager::StartListening(eventNames::ConnectionIsBack, {this, &BaseRequests::ConnectionIsBack});
  EventManager::TriggerEvent(eventNames::ErrConnection);
}

void BaseRequests::ConnectionIsBack() {
  ErrorManager::ClientLog("ConnectionIsBack");
  EventManager::StopListening(eventNames::ConnectionIsBack, this);
  for (const Request& req : std::vector(CurrentCalls)) {
    req->RetryCounter = NotCounted;
    if (std::exchange(req->IsWaitingConnection, false)) Send(req);
  }
}

Routine BaseRequests::CheckForHangRequests() {
  while (true) {
    co_await Seconds(1);
    for (const Request& req : std::vector(CurrentCalls)) {
      if (req->IsHung()) ReplaceHungRequest(req);
    }
  }
}

// The old transfer runs on, since the server may be acting on it, but its answer reaches nobody.
void BaseRequests::ReplaceHungRequest(const Request& req) {
  ErrorManager::ClientLog("Disposing: " + req->Url, Device::NetworkReachabilityName());
  Forget(req);
  // Only the Call part is copied, so the new request starts without a transfer and with fresh
  // counters. Code 0 sends it through the connection test before it goes out again.
  RequestErrorHandling(0, File(*req));
}

}  // namespace core
