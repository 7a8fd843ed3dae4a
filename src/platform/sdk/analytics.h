// The seam to the analytics service: `RunState<Analytics>()`.
#pragma once

#include <string>

#include "platform/base/json.h"

namespace platform {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void CustomEvent(const std::string& name, const Json& parameters = Json::Object()) = 0;
};

}  // namespace platform
