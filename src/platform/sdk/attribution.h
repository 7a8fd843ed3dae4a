// The seam to the service that knows where an install came from: `RunState<Attribution>()`.
#pragma once

#include <string>

#include "platform/base/json.h"
#include "platform/scene/callback.h"

namespace platform {

class Attribution {
 public:
  virtual ~Attribution() = default;

  // Answers in a later step, with a JSON text.
  virtual void RequestConversionData(Callback<const std::string&> received) = 0;
  // `values` is an object of texts.
  virtual void TrackEvent(const std::string& name, const Json& values) = 0;
};

}  // namespace platform
