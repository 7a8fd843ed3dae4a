// The seam between web requests and whatever carries them: libcurl, or a simulated run's stand-in.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

using Headers = std::map<std::string, std::string>;

// A transfer that hears nothing for this long is given up, so that a reply lost on the way never holds one
// open for good.
inline constexpr long StalledSeconds = 60;

struct WebRequest {
  std::string url;
  // A POST when there is a body, else a GET.
  std::optional<std::string> body;
  Headers headers;
};

// One request and as much of its answer as has arrived.
struct Exchange {
  WebRequest request;
  // Upper-case names, and a three-word status line under "STATUS". Empty when no whole reply came.
  Headers responseHeaders;
  std::string body;
  // Empty for a 2xx reply; else the status, or what went wrong on the way.
  std::string error;
  float progress = 0;
  bool isDone = false;
  // Set by the sender; the network drops the exchange at its next pump.
  bool isAborted = false;

  // For networks: the two ways in which an exchange ends.
  void Finish(int statusCode, std::string replyBody);
  void Fail(std::string reason);
};

class Network {
 public:
  virtual ~Network() = default;
  virtual void Send(std::shared_ptr<Exchange> exchange) = 0;
  // Called once a step; exchanges change only in here.
  virtual void Pump() = 0;
  virtual bool IsReachable() const = 0;
};

}  // namespace platform
