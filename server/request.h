// A request to the stand-in services and its reply, apart from whatever carried them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "server/prelude.h"

namespace server {

struct Request {
  // Under the base URL, without the leading slash: "gameJoin", "bucket/Versions/Prod.json".
  std::string path;
  std::map<std::string, std::string> query;
  // A POST when there is a body, else a GET.
  std::optional<std::string> body;
  // The "Authorization" header.
  std::string authorization;

  // From the part of a URL that follows the host: "/gameEvent?user=7&offset=0".
  static Request For(std::string_view target);
};

// An endpoint is a whole path ("gameJoin"), or a folder with its slash ("bucket/").
bool IsAtEndpoint(std::string_view path, std::string_view endpoint);

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";

  Reply(const Json& json) : body(json.Dump()) {}
  Reply(int status, std::string body, std::string contentType = "text/plain")
      : status(status), body(std::move(body)), contentType(std::move(contentType)) {}
};

using Respond = std::function<void(Reply)>;

// Thrown by an endpoint to turn a request down; the text becomes the reply's body.
struct Refusal : std::runtime_error {
  explicit Refusal(const std::string& text, int status = 400) : std::runtime_error(text), status(status) {}
  int status;
};

}  // namespace server
