// The parts of a URL that decide whether, and with what, a request may go there.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct WebAddress {
  std::string scheme;
  std::string host;
  std::string port;

  // Nothing for a text that is no absolute URL.
  static std::optional<WebAddress> Parse(const std::string& url);

  bool IsLoopback() const;
  // HTTPS anywhere, and plain HTTP on this machine only.
  bool IsAllowed() const { return scheme == "https" || (scheme == "http" && IsLoopback()); }
  bool operator==(const WebAddress&) const = default;
};

}  // namespace platform
