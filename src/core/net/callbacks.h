// How the answer to a request comes back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/prelude.h"

namespace core {

// (status, text). A good reply has an empty status. When the server keeps answering 500, the status is its
// body and the text is empty. A request that ends in any other way never calls back, unless its `gaveUp`
// is `AsFailure`: then the status is `RequestGivenUp`.
using CallbackWithStatusFunction = Callback<const std::string&, const std::string&>;
using CallbackFunctionBoolean = Callback<bool>;

inline bool IsFailedRequest(std::string_view status, std::string_view res) {
  return !status.empty() || res.empty();
}

// For the replies where the text "null" is a failure too.
inline bool IsFailedOrNull(std::string_view status, std::string_view res) {
  return IsFailedRequest(status, res) || res == "null";
}

inline constexpr auto RequestGivenUp = "request given up";

// A `gaveUp` that lets the callback hear of a lost request as of one that failed.
inline Callback<> AsFailure(const CallbackWithStatusFunction& cf) {
  return {cf.Owner(), [cf] { cf(RequestGivenUp, ""); }};
}

// Nothing for any text but a JSON object.
inline std::optional<Json> TryParseObject(std::string_view res) {
  return Trim(res).starts_with('{') ? Json::TryParse(res) : std::nullopt;
}

// A long poll's way of saying that nothing has happened yet.
inline bool IsPollReply(const Json& reply) { return reply.Has("status") && reply["status"] == Json("poll"); }

}  // namespace core
