// A web request under way. A routine waits for it with `co_await transfer`.
#pragma once

#include <memory>
#include <string>

#include "platform/motion/routine.h"
#include "platform/net/network.h"

namespace platform {

// Copies share the request, which is aborted when the last of them goes.
class Transfer {
 public:
  Transfer() = default;
  static Transfer Send(WebRequest request);
  static Transfer Get(std::string url) { return Send({.url = std::move(url)}); }

  explicit operator bool() const { return state_ != nullptr; }
  // Also true once aborted.
  bool IsDone() const;
  float Progress() const;
  const std::string& Url() const;
  const Headers& ResponseHeaders() const;
  const std::string& Body() const;
  // Empty only for a 2xx reply that arrived whole.
  const std::string& Error() const;

  Wait operator co_await() const;

 private:
  struct State;
  const Exchange& Sent() const;

  std::shared_ptr<State> state_;
};

}  // namespace platform
