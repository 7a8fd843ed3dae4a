// The everyday names of the stand-in services.
#pragma once

#include "platform/base/clock.h"
#include "platform/base/json.h"
#include "platform/base/random_source.h"
#include "platform/io/files.h"

namespace server {

using platform::Clock;
using platform::DateTime;
using platform::FilePath;
using platform::Json;
using platform::RandomSource;

using Chips = int64_t;

}  // namespace server
