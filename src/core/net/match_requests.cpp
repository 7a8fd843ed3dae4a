/*
 * Keeps one GET to the matcher going after another, each repeat with the same query, until a reply
 * counts as an answer or the callback's owner is gone.
 */
#include "core/net/match_requests.h"

#include "core/log/error_manager.h"

namespace core {
namespace {

// True only for an empty status and a body that parses as an object and is not a poll reply. A
// failed request or unreadable text counts as no answer.
bool IsAnswer(const std::string& status, const std::string& res) {
  ErrorManager::ClientLog("matchQueryEvent queryInternalCallback", res);
  if (!status.empty()) {
    ErrorManager::ClientError("MatchRequest error: " + status);
    return false;
  }
  const std::optional<Json> reply = TryParseObject(res);
  return reply && !IsPollReply(*reply);
}

}  // namespace

void MatchRequests::MatchQueryEvent(const MatcherQueryModel& model,
                                    const CallbackWithStatusFunction& callback) {
  if (!callback) return;
  ErrorManager::ClientLog("Starting: _matchQueryEvent", "matchRequest=" + model.matchRequest);

  const auto pollAgain = [this, model, callback] { MatchQueryEvent(model, callback); };
  const auto queryInternalCallback = [callback, pollAgain](const std::string& status,
                                                           const std::string& res) {
    // The owner may go while a request is out, so this check ends the chain before it can poll
    // again.
    if (!callback) return;
    if (IsAnswer(status, res)) return callback("", res);
    pollAgain();
  };
  const std::string url =
      fmt::format("{}matcherEvent?user={}&matchRequest={}&offset={}", baseUrl, PercentEncode(model.user),
                  PercentEncode(model.matchRequest), model.offset);
  // A request that is given up rests before the next poll; a reply without an answer leads to one
  // at once.
  CreateGetRequest(url, {this, queryInternalCallback},
                   {this, [this, pollAgain] { After(SecondsBeforePollingAgain, pollAgain); }});
}

}  // namespace core
