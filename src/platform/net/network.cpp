/*
 * Settles an exchange with a whole reply or with a failure, and marks it done in both cases.
 */
#include "platform/net/network.h"

#include <fmt/format.h>

namespace platform {
namespace {

// Readers split the status line at its spaces, so a reason is always one word.
std::string_view Reason(int statusCode) {
  switch (statusCode) {
    case 200:
      return "OK";
    case 400:
      return "BadRequest";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "NotFound";
    case 500:
      return "InternalServerError";
    case 502:
      return "BadGateway";
    case 503:
      return "ServiceUnavailable";
    case 504:
      return "GatewayTimeout";
    default:
      // So 204 reads "Success" and 418 reads "Error".
      return statusCode / 100 == 2 ? "Success" : "Error";
  }
}

}  // namespace

void Exchange::Finish(int statusCode, std::string replyBody) {
  // A late reply must not replace the outcome that the abort left.
  if (isAborted) return;
  const std::string status = fmt::format("{} {}", statusCode, Reason(statusCode));
  responseHeaders["STATUS"] = "HTTP/1.1 " + status;
  body = std::move(replyBody);
  // A 404 keeps its headers and body, yet error becomes "404 NotFound".
  error = statusCode / 100 == 2 ? "" : status;
  progress = 1;
  isDone = true;
}

void Exchange::Fail(std::string reason) {
  responseHeaders.clear();
  body.clear();
  // An empty error would read as success, so a missing reason gets a text.
  error = reason.empty() ? "The request failed" : std::move(reason);
  isDone = true;
}

}  // namespace platform
