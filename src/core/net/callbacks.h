// How the answer to a request comes back.
#pragma once

#include <string>
#include <string_view>

#include "core/prelude.h"

namespace core {

// (status, text). A good reply has an empty status. When the server keeps answering 500, the status is its
// body and the text is empty. A request that ends in any other way never calls back.
using CallbackWithStatusFunction = Callback<const std::string&, const std::string&>;
using CallbackFunctionBoolean = Callback<bool>;

inline bool IsFailedRequest(std::string_view status, std::string_view res) {
  return !status.empty() || res.empty();
}

// For the replies where the text "null" is a failure too.
inline bool IsFailedOrNull(std::string_view status, std::string_view res) {
  return IsFailedRequest(status, res) || res == "null";
}

}  // namespace core
