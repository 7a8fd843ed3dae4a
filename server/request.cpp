#include "server/request.h"

#include "platform/base/strings.h"

namespace server {

Request Request::For(std::string_view target) {
  if (target.starts_with('/')) target.remove_prefix(1);
  const size_t mark = target.find('?');

  Request request;
  request.path = platform::PercentDecode(target.substr(0, mark));
  if (mark == std::string_view::npos) return request;

  for (const std::string& pair : platform::Split(target.substr(mark + 1), "&")) {
    const size_t equals = pair.find('=');
    if (equals == std::string::npos) continue;
    request.query[pair.substr(0, equals)] = platform::PercentDecode(pair.substr(equals + 1));
  }
  return request;
}

bool IsAtEndpoint(std::string_view path, std::string_view endpoint) {
  return endpoint.ends_with('/') ? path.starts_with(endpoint) : path == endpoint;
}

}  // namespace server
