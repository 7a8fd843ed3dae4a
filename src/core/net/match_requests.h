// The handler that long-polls the matcher.
#pragma once

#include "core/net/base_requests.h"
#include "core/net/request_models.h"

namespace core {

// How long a poll that the engine gave up on rests before it starts again.
inline constexpr double SecondsBeforePollingAgain = 1;

class MatchRequests : public BaseRequests {
 public:
  // Polls until a reply says more than "poll" and hands that over. Ends with the callback's owner.
  void MatchQueryEvent(const MatcherQueryModel& model, const CallbackWithStatusFunction& callback);
};

}  // namespace core
