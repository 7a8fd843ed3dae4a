// Opens the layers below to the client core.
#pragma once

#include "platform/prelude.h"
#include "rules/card.h"

namespace core {
using namespace platform;
using namespace rules;
}  // namespace core
